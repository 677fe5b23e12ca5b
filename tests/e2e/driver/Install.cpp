/*
 * Makes a uniquely named folder, fills it through paths relative to it, and deletes it when its
 * owner goes. `path_` is both the location and the mark of ownership: a move empties it, and the
 * destructor does nothing for an empty one. The calls that write files first make the parent
 * folders, then turn a failing Win32 call into an exception, while removal reports nothing.
 */
#include "tests/e2e/driver/Install.h"

#include "host/Handles.h"
#include "tests/e2e/driver/Wait.h"
#include "tests/e2e/driver/Win32Error.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace kvb::e2e {
namespace {

// FindFirstFile reports failure as INVALID_HANDLE_VALUE, not null, and its handle must be closed
// with FindClose rather than CloseHandle.
struct FindHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::FindClose(h); }
};
using FindHandle = UniqueHandle<HANDLE, FindHandleTraits>;

bool IsDirectory(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass as a directory.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Empties the folder depth first, because RemoveDirectory refuses one that still holds anything.
// Failures are ignored here; the destructor looks whether the folder is gone and calls again.
void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA entry{};
    FindHandle find(::FindFirstFileA((folder + "\\*").c_str(), &entry));
    if (find) {
        do {
            const std::string name = entry.cFileName;
            if (name == "." || name == "..") {
                continue;
            }
            const std::string path = folder + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(path.c_str());
            }
        } while (::FindNextFileA(find.Get(), &entry));
    }
    ::RemoveDirectoryA(folder.c_str());
}

} // namespace

Install Install::Fresh() {
    char temp[MAX_PATH + 1] = {};
    if (::GetTempPathA(static_cast<DWORD>(std::size(temp)), temp) == 0) {
        throw Win32Error("GetTempPathA");
    }
    static std::atomic<unsigned> counter{0};
    const std::string prefix =
        std::string(temp) + "kvb-e2e-" + std::to_string(::GetCurrentProcessId()) + "-";
    for (;;) {
        // The process id keeps test programs running side by side apart, the counter keeps folders
        // within one program apart. A name left by an earlier process with the same id only moves
        // the loop on to the next number.
        std::string path = prefix + std::to_string(counter++);
        if (::CreateDirectoryA(path.c_str(), nullptr)) {
            return Install(std::move(path));
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS) {
            throw Win32Error("CreateDirectoryA " + path);
        }
    }
}

Install::~Install() {
    if (path_.empty()) {
        return;
    }
    // A process that was just killed may hold its image open for a moment.
    WaitUntil(
        [this] {
            RemoveTree(path_);
            return !IsDirectory(path_);
        },
        2000, 50);
}

// The exchange leaves the source's path empty for certain, so its destructor removes nothing.
Install::Install(Install&& other) noexcept : path_(std::exchange(other.path_, {})) {}

Install& Install::operator=(Install&& other) noexcept {
    if (this != &other) {
        // `old` takes over the present folder and removes it at the end of this block, once
        // `path_` already names the new one.
        Install old(std::move(*this));
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

std::string Install::FilePath(const std::string& name) const {
    std::string relative = name;
    std::replace(relative.begin(), relative.end(), '/', '\\');
    return path_ + "\\" + relative;
}

void Install::MakeFolder(const std::string& name) const {
    const std::string full = FilePath(name);
    // Makes one level per pass, from the first part below `path_`. With path_ "C:\T\k" and name
    // "a\b", `end` goes from 7 to 8, giving "C:\T\k\a", then to npos, giving the full path and
    // ending the loop.
    for (size_t end = path_.size() + 1; end != std::string::npos;) {
        end = full.find('\\', end + 1);
        const std::string part = full.substr(0, end);
        if (!IsDirectory(part) && !::CreateDirectoryA(part.c_str(), nullptr)) {
            throw Win32Error("CreateDirectoryA " + part);
        }
    }
}

void Install::MakeParentOf(const std::string& name) const {
    const std::string full = FilePath(name);
    const size_t slash = full.rfind('\\');
    // For a plain name such as "KVB.exe" the last backslash is the one FilePath put at
    // path_.size(), so there is no folder to make.
    if (slash > path_.size()) {
        MakeFolder(full.substr(path_.size() + 1, slash - path_.size() - 1));
    }
}

void Install::CopyIn(const std::string& sourcePath, const std::string& asName) const {
    MakeParentOf(asName);
    if (!::CopyFileA(sourcePath.c_str(), FilePath(asName).c_str(), FALSE)) {
        throw Win32Error("CopyFileA " + sourcePath);
    }
}

void Install::MakeFile(const std::string& name, const std::string& contents) const {
    MakeParentOf(name);
    const std::string path = FilePath(name);
    FileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file ||
        !::WriteFile(file.Get(), contents.data(), static_cast<DWORD>(contents.size()), &written,
                     nullptr) ||
        written != contents.size()) {
        throw Win32Error("writing " + path);
    }
}

} // namespace kvb::e2e
