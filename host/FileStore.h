#pragma once
// The file work of keeping the game's files and putting them back: looks, hashes, checked
// copies and renames whose names reach the disk. An interface of its own, so a test can stand
// in for all of it, and nothing in the product waits for a test.
#include <cstdint>
#include <optional>
#include <string>

namespace kvb {

enum class FileState { Present, Missing, Failed };

// What a look at a file found: its size, and the hash of its bytes (host/ContentHash.h) where
// asked for; or
// that it is not there; or the system's reason why it could not be looked at.
struct FileFacts {
    FileState state = FileState::Missing;
    std::uint64_t size = 0;
    std::string hash; // 32 lower-case hex digits; empty when not asked for
    std::wstring error;
};

// Done, or the system's reason why not. `existed`: a rename that may not replace found its
// target there, and left both as they were.
struct FileOutcome {
    bool done = false;
    bool existed = false;
    std::wstring error;
};

struct FileText {
    FileState state = FileState::Missing;
    std::string bytes;
    std::wstring error;
};

// Every call may come from any thread.
class FileStore {
public:
    virtual ~FileStore() = default;

    virtual FileFacts Look(const std::wstring& path) = 0; // the size only
    virtual FileFacts Digest(const std::wstring& path) = 0;
    // Writes the bytes of `from` into the file `to`, made anew with its missing folders, and
    // flushes it; the facts (size, hash) of the bytes as they were read. The source is shared
    // for reading only: a program writing it makes this fail rather than copy bytes on the move.
    virtual FileFacts WriteCopy(const std::wstring& from, const std::wstring& to) = 0;
    // Empty when both files have the same size and every byte the same; otherwise why not.
    virtual std::wstring Compare(const std::wstring& a, const std::wstring& b) = 0;
    // Renames, written through, then flushes the folder that holds the new name, so the name
    // is on the disk when this returns.
    virtual FileOutcome Rename(const std::wstring& from, const std::wstring& to, bool replace) = 0;
    virtual FileOutcome Remove(const std::wstring& path) = 0; // a missing file counts as removed
    virtual FileText ReadText(const std::wstring& path) = 0;
    // Made anew with its missing folders, and flushed.
    virtual FileOutcome WriteText(const std::wstring& path, const std::string& bytes) = 0;
    // The bytes this user may still write on the drive that holds the folder.
    virtual std::optional<std::uint64_t> FreeSpace(const std::wstring& folder) = 0;
};

} // namespace kvb
