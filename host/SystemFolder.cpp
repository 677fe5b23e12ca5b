/*
 * Restricts the process's DLL search and builds full paths into the system folder.
 */
#include "host/SystemFolder.h"

#include <windows.h>

#include <iterator>

namespace kvb {

void SearchSystemFolderOnlyForDlls() {
    // Looked up by name, so that Windows 7 without it still starts.
    using SetDirectoriesFn = BOOL(WINAPI*)(DWORD);
    // kernel32.dll is already loaded in the process, so this handle is not freed.
    const auto setDirectories = reinterpret_cast<SetDirectoriesFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (setDirectories) {
        setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
}

std::wstring SystemFolderFile(const std::wstring& name) {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, static_cast<UINT>(std::size(folder)));
    // When the buffer is too small, the call returns the size needed, not a copied length.
    if (length == 0 || length >= std::size(folder)) {
        return {};
    }
    std::wstring path(folder, length);
    if (path.back() != L'\\') {
        path += L'\\';
    }
    return path + name;
}

} // namespace kvb
