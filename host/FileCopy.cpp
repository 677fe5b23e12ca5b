// The real host's file copies, sizes and listings, for keeping the game's files.
#include "host/FlushBehind.h"
#include "host/Handles.h"
#include "host/SystemError.h"
#include "host/Win32Host.h"

#include <cstring>
#include <vector>

namespace kvb {

namespace {

// Large enough that a copy of hundreds of megabytes costs few calls, small enough for two
// buffers on the heap.
constexpr DWORD PieceSize = 1 << 20;

FileCopyResult Failure(DWORD error) {
    return {false, SystemMessage(error)};
}

std::wstring ParentOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

// Makes the folder and any missing folder above it; 0, or the system's error code.
DWORD MakeFolders(const std::wstring& folder) {
    if (folder.empty() || ::CreateDirectoryW(folder.c_str(), nullptr)) {
        return 0;
    }
    DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        const DWORD attributes = ::GetFileAttributesW(folder.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                   ? 0
                   : ERROR_ALREADY_EXISTS;
    }
    if (error != ERROR_PATH_NOT_FOUND) {
        return error;
    }
    const std::wstring parent = ParentOf(folder);
    if (parent.empty() || parent == folder) {
        return error;
    }
    if (const DWORD parentError = MakeFolders(parent)) {
        return parentError;
    }
    return ::CreateDirectoryW(folder.c_str(), nullptr) ? 0 : ::GetLastError();
}

// Reads a buffer's worth, which a disk file gives whole but at its end; 0, or the error code.
DWORD ReadPiece(HANDLE file, std::vector<char>& into, DWORD& got) {
    got = 0;
    return ::ReadFile(file, into.data(), static_cast<DWORD>(into.size()), &got, nullptr)
               ? 0
               : ::GetLastError();
}

std::optional<std::uint64_t> SizeOf(HANDLE file) {
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(file, &size)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool Rewind(HANDLE file) {
    LARGE_INTEGER start = {};
    return ::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) != 0;
}

// The partial file goes unless it was given its name.
class PartialFile {
public:
    explicit PartialFile(std::wstring path) : path_(std::move(path)) {}
    ~PartialFile() {
        if (!kept_) {
            ::DeleteFileW(path_.c_str());
        }
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    const std::wstring& Path() const { return path_; }
    void Keep() { kept_ = true; }

private:
    std::wstring path_;
    bool kept_ = false;
};

// The partial's bytes against the source's, from the start of both.
FileCopyResult Compare(HANDLE source, HANDLE copy, std::vector<char>& a, std::vector<char>& b) {
    const auto sourceSize = SizeOf(source);
    const auto copySize = SizeOf(copy);
    if (!sourceSize || !copySize) {
        return Failure(::GetLastError());
    }
    if (*sourceSize != *copySize) {
        return {false, L"the copy's size differs from the file's"};
    }
    if (!Rewind(source) || !Rewind(copy)) {
        return Failure(::GetLastError());
    }
    for (;;) {
        DWORD gotA = 0;
        DWORD gotB = 0;
        if (const DWORD error = ReadPiece(source, a, gotA)) {
            return Failure(error);
        }
        if (const DWORD error = ReadPiece(copy, b, gotB)) {
            return Failure(error);
        }
        if (gotA != gotB || std::memcmp(a.data(), b.data(), gotA) != 0) {
            return {false, L"the copy read back differs from the file"};
        }
        if (gotA == 0) {
            return {true, {}};
        }
    }
}

} // namespace

unsigned long Win32Host::WriteCopyPiece(void* file, const void* bytes, unsigned long size) {
    DWORD written = 0;
    if (!::WriteFile(static_cast<HANDLE>(file), bytes, size, &written, nullptr)) {
        return ::GetLastError();
    }
    return written == size ? 0 : ERROR_WRITE_FAULT;
}

FileCopyResult Win32Host::CopyFileChecked(const std::wstring& from, const std::wstring& to) {
    if (const DWORD error = MakeFolders(ParentOf(to))) {
        return Failure(error);
    }
    // Shared for reading only: a program that has the file open for writing (the game, or
    // the toolkit) makes this fail rather than give a copy of bytes on the move.
    const FileHandle source(::CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!source) {
        return Failure(::GetLastError());
    }
    PartialFile partial(to + L".kvb-partial");
    FileCopyResult result;
    {
        const FileHandle copy(::CreateFileW(partial.Path().c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                            nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                            nullptr));
        if (!copy) {
            return Failure(::GetLastError());
        }
        std::vector<char> piece(PieceSize);
        std::vector<char> other(PieceSize);
        FlushBehind flush(copy.Get());
        for (;;) {
            DWORD got = 0;
            if (const DWORD error = ReadPiece(source.Get(), piece, got)) {
                return Failure(error);
            }
            if (got == 0) {
                break;
            }
            if (const DWORD error = WriteCopyPiece(copy.Get(), piece.data(), got)) {
                return Failure(error);
            }
            flush.Written(got);
        }
        if (const DWORD error = flush.Finish()) {
            return Failure(error);
        }
        result = Compare(source.Get(), copy.Get(), piece, other);
    }
    if (!result.copied) {
        return result;
    }
    if (!::MoveFileExW(partial.Path().c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return Failure(::GetLastError());
    }
    partial.Keep();
    return result;
}

std::optional<std::uint64_t> Win32Host::FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::optional<std::uint64_t> Win32Host::FreeSpace(const std::wstring& folder) {
    ULARGE_INTEGER forCaller = {};
    if (!::GetDiskFreeSpaceExW(folder.c_str(), &forCaller, nullptr, nullptr)) {
        return std::nullopt;
    }
    return forCaller.QuadPart;
}

std::vector<std::wstring> Win32Host::FilesUnder(const std::wstring& folder) {
    std::vector<std::wstring> files;
    std::vector<std::wstring> pending{std::wstring()};
    while (!pending.empty()) {
        const std::wstring relative = pending.back();
        pending.pop_back();
        const std::wstring prefix = relative.empty() ? relative : relative + L"\\";
        WIN32_FIND_DATAW found = {};
        const FindHandle search(::FindFirstFileW((folder + L"\\" + prefix + L"*").c_str(), &found));
        for (bool more = static_cast<bool>(search); more;
             more = ::FindNextFileW(search.Get(), &found) != 0) {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                pending.push_back(prefix + name);
            } else {
                files.push_back(prefix + name);
            }
        }
    }
    return files;
}

} // namespace kvb
