#include "tests/e2e/driver/hook/MarkerHook.h"

#include "host/Handles.h"

#include <windows.h>

#include <cstring>

namespace {

struct ViewTraits {
    static const void* Invalid() { return nullptr; }
    static void Close(const void* view) { ::UnmapViewOfFile(view); }
};
using MappedView = kvb::UniqueHandle<const void*, ViewTraits>;

// The drop block the driver left in its mapping, copied into memory of this process; nullptr
// when the request cannot be read.
HGLOBAL CopyDropBlock(WPARAM number, LPARAM driverProcessId) {
    const std::string name = kvb::e2e::hook::DropMappingName(
        static_cast<unsigned long>(driverProcessId), static_cast<unsigned long long>(number));
    const kvb::KernelHandle mapping(::OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()));
    const MappedView view(mapping ? ::MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0)
                                  : nullptr);
    if (!view) {
        return nullptr;
    }
    unsigned long long size = 0;
    std::memcpy(&size, view.Get(), sizeof size);
    HGLOBAL block = ::GlobalAlloc(GHND, static_cast<SIZE_T>(size));
    void* data = block ? ::GlobalLock(block) : nullptr;
    if (!data) {
        if (block) {
            ::GlobalFree(block);
        }
        return nullptr;
    }
    std::memcpy(data, static_cast<const char*>(view.Get()) + sizeof size,
                static_cast<size_t>(size));
    ::GlobalUnlock(block);
    return block;
}

} // namespace

// Runs inside the driven program: it marks the window the marker was posted to, and turns a
// drop request into the WM_DROPFILES it stands for, which the window then receives as its own.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    KvbE2eGetMessage(int code, WPARAM removal, LPARAM message) {
    static const UINT marker = ::RegisterWindowMessageA(kvb::e2e::hook::MarkerMessage);
    static const UINT drop = ::RegisterWindowMessageA(kvb::e2e::hook::DropMessage);
    auto* msg = reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE && msg->message == marker) {
        ::SetPropA(msg->hwnd, kvb::e2e::hook::MarkerProperty,
                   reinterpret_cast<HANDLE>(msg->wParam));
    } else if (code == HC_ACTION && removal == PM_REMOVE && msg->message == drop) {
        if (HGLOBAL block = CopyDropBlock(msg->wParam, msg->lParam)) {
            msg->message = WM_DROPFILES;
            msg->wParam = reinterpret_cast<WPARAM>(block);
            msg->lParam = 0;
        }
    }
    return ::CallNextHookEx(nullptr, code, removal, message);
}
