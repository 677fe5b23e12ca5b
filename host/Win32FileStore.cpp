// The real store's looks, renames and small text files.
#include "host/Win32FileStore.h"

#include "host/ContentHash.h"
#include "host/FolderWork.h"
#include "host/Handles.h"
#include "host/SystemError.h"
#include "paths/PathHelpers.h"

#include <vector>

namespace kvb {

namespace {

bool NotThere(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

FileFacts FactsOfError(DWORD error) {
    return NotThere(error) ? FileFacts{}
                           : FileFacts{FileState::Failed, 0, {}, SystemMessage(error)};
}

FileOutcome Done() {
    return {true, false, {}};
}

FileOutcome Failure(DWORD error) {
    return {false, false, SystemMessage(error)};
}

// Reads the whole open file; the hash is fed when given. 0, or the error code.
DWORD ReadAll(HANDLE file, ContentHash* hash, std::string* bytes, std::uint64_t& size) {
    std::vector<char> piece(1 << 20);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr)) {
            return ::GetLastError();
        }
        if (got == 0) {
            return 0;
        }
        size += got;
        if (hash) {
            hash->Add(piece.data(), got);
        }
        if (bytes) {
            bytes->append(piece.data(), got);
        }
    }
}

FileHandle OpenShared(const std::wstring& path) {
    return FileHandle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

} // namespace

FileFacts Win32FileStore::Look(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return FactsOfError(::GetLastError());
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        return {FileState::Failed, 0, {}, L"it is a folder"};
    }
    return {FileState::Present,
            (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
            {},
            {}};
}

FileFacts Win32FileStore::Digest(const std::wstring& path) {
    const FileHandle file = OpenShared(path);
    if (!file) {
        return FactsOfError(::GetLastError());
    }
    ContentHash hash;
    FileFacts facts{FileState::Present, 0, {}, {}};
    if (const DWORD error = ReadAll(file.Get(), &hash, nullptr, facts.size)) {
        return FactsOfError(error);
    }
    facts.hash = hash.Finish();
    return facts;
}

FileOutcome Win32FileStore::Rename(const std::wstring& from, const std::wstring& to, bool replace) {
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!::MoveFileExW(from.c_str(), to.c_str(), flags)) {
        const DWORD error = ::GetLastError();
        if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
            return {false, true, SystemMessage(error)};
        }
        return Failure(error);
    }
    if (const DWORD error = FlushFolder(FolderOf(to))) {
        return Failure(error);
    }
    return Done();
}

FileOutcome Win32FileStore::Remove(const std::wstring& path) {
    if (::DeleteFileW(path.c_str()) || NotThere(::GetLastError())) {
        return Done();
    }
    return Failure(::GetLastError());
}

FileText Win32FileStore::ReadText(const std::wstring& path) {
    const FileHandle file = OpenShared(path);
    if (!file) {
        const FileFacts facts = FactsOfError(::GetLastError());
        return {facts.state, {}, facts.error};
    }
    FileText text{FileState::Present, {}, {}};
    std::uint64_t size = 0;
    if (const DWORD error = ReadAll(file.Get(), nullptr, &text.bytes, size)) {
        return {FileState::Failed, {}, SystemMessage(error)};
    }
    return text;
}

FileOutcome Win32FileStore::WriteText(const std::wstring& path, const std::string& bytes) {
    if (const DWORD error = MakeFolders(FolderOf(path))) {
        return Failure(error);
    }
    const FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return Failure(::GetLastError());
    }
    DWORD written = 0;
    if (!::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) ||
        !::FlushFileBuffers(file.Get())) {
        return Failure(::GetLastError());
    }
    return written == bytes.size() ? Done() : Failure(ERROR_WRITE_FAULT);
}

std::optional<std::uint64_t> Win32FileStore::FreeSpace(const std::wstring& folder) {
    ULARGE_INTEGER forCaller = {};
    if (!::GetDiskFreeSpaceExW(folder.c_str(), &forCaller, nullptr, nullptr)) {
        return std::nullopt;
    }
    return forCaller.QuadPart;
}

} // namespace kvb
