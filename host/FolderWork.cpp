/*
 * Creates folder chains by trying the deepest folder first and recursing upward only when its
 * parent is missing, and flushes a folder through a handle opened on it.
 */
#include "host/FolderWork.h"

#include "host/Handles.h"
#include "paths/PathHelpers.h"

namespace kvb {

unsigned long MakeFolders(const std::wstring& folder) {
    if (folder.empty() || ::CreateDirectoryW(folder.c_str(), nullptr)) {
        return 0;
    }
    DWORD error = ::GetLastError();
    // A plain file of that name gives this code too, so the attributes decide: only a directory
    // counts as success.
    if (error == ERROR_ALREADY_EXISTS) {
        const DWORD attributes = ::GetFileAttributesW(folder.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                   ? 0
                   : ERROR_ALREADY_EXISTS;
    }
    if (error != ERROR_PATH_NOT_FOUND) {
        return error;
    }
    const std::wstring parent = FolderOf(folder);
    // Ends the recursion where no higher folder is left to try.
    if (parent.empty() || parent == folder) {
        return error;
    }
    // With only C:\a present, C:\a\b\c fails first, this call makes C:\a\b, and the last line then
    // makes c.
    if (const DWORD parentError = MakeFolders(parent)) {
        return parentError;
    }
    return ::CreateDirectoryW(folder.c_str(), nullptr) ? 0 : ::GetLastError();
}

unsigned long FlushFolder(const std::wstring& folder) {
    // CreateFileW opens a directory only with the backup flag, and FlushFileBuffers needs write
    // access.
    const FileHandle handle(::CreateFileW(folder.c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                          nullptr));
    if (!handle || !::FlushFileBuffers(handle.Get())) {
        const DWORD error = ::GetLastError();
        // A file system that cannot flush a folder keeps its names by the rename's write-through.
        return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ? 0 : error;
    }
    return 0;
}

} // namespace kvb
