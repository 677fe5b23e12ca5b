/*
 * Builds a shell link through COM and saves it through the link's own IPersistFile interface.
 */
#include "tests/support/Shortcut.h"

#include "host/Handles.h"

#include <windows.h>
#include <shlobj.h>

namespace kvb::test {

bool MakeShortcut(const std::wstring& linkPath, const std::wstring& target) {
    // Declared first so that it outlives link and file, which are destroyed before it.
    const ComScope com;
    ComRef<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(link.Out()))) ||
        FAILED(link->SetPath(target.c_str()))) {
        return false;
    }
    const ComRef<IPersistFile> file = link.As<IPersistFile>();
    return file && SUCCEEDED(file->Save(linkPath.c_str(), TRUE));
}

} // namespace kvb::test
