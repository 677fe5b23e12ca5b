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

// The log the driver made for this process, mapped at the first event; it stays mapped until
// the process ends, as the hook may run again at any time.
kvb::e2e::hook::LogData* Log() {
    static kvb::e2e::hook::LogData* log = nullptr;
    if (!log) {
        const std::string name = kvb::e2e::hook::LogName(::GetCurrentProcessId());
        if (HANDLE mapping = ::OpenFileMappingA(FILE_MAP_WRITE, FALSE, name.c_str())) {
            log = static_cast<kvb::e2e::hook::LogData*>(
                ::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
            ::CloseHandle(mapping); // the view keeps the mapping
        }
    }
    return log;
}

void Append(const kvb::e2e::hook::LoggedEvent& event) {
    if (kvb::e2e::hook::LogData* log = Log()) {
        const long at = log->count;
        log->events[static_cast<std::uint32_t>(at) % kvb::e2e::hook::LogCapacity] = event;
        ::InterlockedIncrement(&log->count);
    }
}

} // namespace

// Runs inside the driven program before each sent message is handled. WM_SETFOCUS, as the
// system sends it, names the window that gets the focus and the one that loses it; a button
// tells its parent of a click with WM_COMMAND.
extern "C" __declspec(dllexport) LRESULT CALLBACK KvbE2eCallWndProc(int code, WPARAM sent,
                                                                    LPARAM message) {
    using kvb::e2e::hook::LoggedKind;
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(message);
    if (code == HC_ACTION && call->message == WM_SETFOCUS) {
        Append({LoggedKind::Focus, 0, reinterpret_cast<std::uint64_t>(call->hwnd),
                static_cast<std::uint64_t>(call->wParam)});
    } else if (code == HC_ACTION && call->message == WM_COMMAND) {
        if (call->lParam == 0) {
            Append({LoggedKind::Command, LOWORD(call->wParam), 0,
                    reinterpret_cast<std::uint64_t>(call->hwnd)});
        } else if (HIWORD(call->wParam) == BN_CLICKED) {
            Append({LoggedKind::Command, BN_CLICKED, static_cast<std::uint64_t>(call->lParam),
                    reinterpret_cast<std::uint64_t>(call->hwnd)});
        }
    }
    return ::CallNextHookEx(nullptr, code, sent, message);
}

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
