#include "host/SystemLibrary.h"

#include "host/SystemFolder.h"

namespace kvb {

SystemLibrary::SystemLibrary(const std::wstring& name) {
    const std::wstring path = SystemFolderFile(name);
    if (!path.empty()) {
        // The full path places the DLL itself; the flag places what it imports.
        module_.Reset(::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    }
}

} // namespace kvb
