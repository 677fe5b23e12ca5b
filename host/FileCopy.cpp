// The real store's checked copies: the copy itself, written piece by piece and hashed as it
// is read, and the exact comparison that follows it.
#include "host/ContentHash.h"
#include "host/FlushBehind.h"
#include "host/Handles.h"
#include "host/SystemError.h"
#include "host/Win32FileStore.h"
#include "host/FolderWork.h"
#include "paths/PathHelpers.h"

#include <cstring>
#include <vector>

namespace kvb {

namespace {

// Large enough that a copy of hundreds of megabytes costs few calls, small enough for two
// buffers on the heap.
constexpr DWORD PieceSize = 1 << 20;

FileFacts Failed(DWORD error) {
    return {FileState::Failed, 0, {}, SystemMessage(error)};
}

// Reads a buffer's worth, which a disk file gives whole but at its end; 0, or the error code.
DWORD ReadPiece(HANDLE file, std::vector<char>& into, DWORD& got) {
    got = 0;
    // At the end of the file the read succeeds with got at 0, which is how the callers know to
    // stop.
    return ::ReadFile(file, into.data(), static_cast<DWORD>(into.size()), &got, nullptr)
               ? 0
               : ::GetLastError();
}

DWORD WritePiece(HANDLE file, const char* bytes, DWORD size) {
    DWORD written = 0;
    if (!::WriteFile(file, bytes, size, &written, nullptr)) {
        return ::GetLastError();
    }
    return written == size ? 0 : ERROR_WRITE_FAULT;
}

// The source's bytes into the copy, each piece hashed as it was read and flushed behind as it
// was written; 0, or the error code.
DWORD CopyPieces(HANDLE source, HANDLE copy, FlushBehind& flush, ContentHash& hash,
                 std::uint64_t& size) {
    std::vector<char> piece(PieceSize);
    for (;;) {
        DWORD got = 0;
        if (const DWORD error = ReadPiece(source, piece, got)) {
            return error;
        }
        if (got == 0) {
            return 0;
        }
        hash.Add(piece.data(), got);
        size += got;
        if (const DWORD error = WritePiece(copy, piece.data(), got)) {
            return error;
        }
        flush.Written(got);
    }
}

FileHandle OpenToRead(const std::wstring& path) {
    return FileHandle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

std::optional<std::uint64_t> SizeOf(HANDLE file) {
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(file, &size)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

} // namespace

FileFacts Win32FileStore::WriteCopy(const std::wstring& from, const std::wstring& to) {
    if (const DWORD error = MakeFolders(FolderOf(to))) {
        return Failed(error);
    }
    const FileHandle source = OpenToRead(from);
    if (!source) {
        return Failed(::GetLastError());
    }
    const FileHandle copy(::CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!copy) {
        return Failed(::GetLastError());
    }
    ContentHash hash;
    FileFacts facts{FileState::Present, 0, {}, {}};
    FlushBehind flush(copy.Get());
    if (const DWORD error = CopyPieces(source.Get(), copy.Get(), flush, hash, facts.size)) {
        return Failed(error);
    }
    if (const DWORD error = flush.Finish()) {
        return Failed(error);
    }
    facts.hash = hash.Finish();
    return facts;
}

std::wstring Win32FileStore::Compare(const std::wstring& a, const std::wstring& b) {
    const FileHandle first = OpenToRead(a);
    const FileHandle second = first ? OpenToRead(b) : FileHandle();
    if (!first || !second) {
        return SystemMessage(::GetLastError());
    }
    const auto firstSize = SizeOf(first.Get());
    const auto secondSize = SizeOf(second.Get());
    if (!firstSize || !secondSize) {
        return SystemMessage(::GetLastError());
    }
    if (*firstSize != *secondSize) {
        return L"the copy's size differs from the file's";
    }
    std::vector<char> pieceA(PieceSize);
    std::vector<char> pieceB(PieceSize);
    for (;;) {
        DWORD gotA = 0;
        DWORD gotB = 0;
        if (const DWORD error = ReadPiece(first.Get(), pieceA, gotA)) {
            return SystemMessage(error);
        }
        if (const DWORD error = ReadPiece(second.Get(), pieceB, gotB)) {
            return SystemMessage(error);
        }
        if (gotA != gotB || std::memcmp(pieceA.data(), pieceB.data(), gotA) != 0) {
            return L"the copy read back differs from the file";
        }
        if (gotA == 0) {
            return {};
        }
    }
}

} // namespace kvb
