#include "tests/e2e/driver/hook/MarkerHook.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct CloseFile {
    void operator()(HANDLE file) const { ::CloseHandle(file); }
};
using OwnedFile = std::unique_ptr<void, CloseFile>;

// The drop block for the names in the file the atom names; nullptr when it cannot be made.
HGLOBAL DropBlockFrom(ATOM atom) {
    wchar_t path[MAX_PATH] = {};
    if (!::GlobalGetAtomNameW(atom, path, MAX_PATH)) {
        return nullptr;
    }
    HANDLE opened = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    const OwnedFile file(opened);
    std::vector<char> names(64 * 1024);
    DWORD read = 0;
    if (!::ReadFile(file.get(), names.data(), static_cast<DWORD>(names.size()), &read, nullptr) ||
        read == 0) {
        return nullptr;
    }
    HGLOBAL block = ::GlobalAlloc(GHND, sizeof(DROPFILES) + read);
    if (!block) {
        return nullptr;
    }
    auto* header = static_cast<DROPFILES*>(::GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->pt = {4, 4};
    header->fNC = FALSE;
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), read);
    ::GlobalUnlock(block);
    return block;
}

} // namespace

// Runs inside the driven program: it marks the window the marker was posted to, and makes a
// drop message the shell's WM_DROPFILES.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    KvbE2eGetMessage(int code, WPARAM removal, LPARAM message) {
    static const UINT marker = ::RegisterWindowMessageA(kvb::e2e::hook::MarkerMessage);
    static const UINT drop = ::RegisterWindowMessageA(kvb::e2e::hook::DropMessage);
    auto* msg = reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE && msg->message == marker) {
        ::SetPropA(msg->hwnd, kvb::e2e::hook::MarkerProperty,
                   reinterpret_cast<HANDLE>(msg->wParam));
    }
    if (code == HC_ACTION && removal == PM_REMOVE && msg->message == drop) {
        HGLOBAL block = DropBlockFrom(static_cast<ATOM>(msg->wParam));
        msg->message = block ? WM_DROPFILES : WM_NULL;
        msg->wParam = reinterpret_cast<WPARAM>(block);
        msg->lParam = 0;
    }
    return ::CallNextHookEx(nullptr, code, removal, message);
}
