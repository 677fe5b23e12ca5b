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

std::uint64_t Handle(HWND window) {
    return reinterpret_cast<std::uint64_t>(window);
}

// A button command: once, as the button's parent gets it, not again where the parent passes
// it on; a dialog key's command names its button by its identifier only.
void LogCommand(kvb::e2e::hook::LoggedKind kind, HWND receiver, WPARAM wParam, LPARAM lParam) {
    if (lParam == 0) {
        Append({kind, LOWORD(wParam), 0, Handle(receiver)});
    } else if (HIWORD(wParam) == BN_CLICKED &&
               ::GetParent(reinterpret_cast<HWND>(lParam)) == receiver) {
        Append({kind, BN_CLICKED, static_cast<std::uint64_t>(lParam), Handle(receiver)});
    }
}

// What a sent message tells the log, if anything: WM_KILLFOCUS names the window that loses
// the focus and the one that gets it; a button tells its parent of a click with WM_COMMAND.
void LogSent(const CWPSTRUCT& call) {
    using kvb::e2e::hook::LoggedKind;
    const std::uint64_t window = Handle(call.hwnd);
    switch (call.message) {
    case WM_KILLFOCUS:
        Append({LoggedKind::FocusLost, 0, window, static_cast<std::uint64_t>(call.wParam)});
        break;
    case WM_CHAR:
        Append({LoggedKind::Char, static_cast<std::uint32_t>(call.wParam), window, 0});
        break;
    case EM_SETSEL:
        Append({LoggedKind::Selection, static_cast<std::uint32_t>(call.wParam), window,
                static_cast<std::uint32_t>(call.lParam)});
        break;
    case WM_ENABLE:
        Append({LoggedKind::Enabled, call.wParam ? 1u : 0u, window, 0});
        break;
    case WM_ENDSESSION:
        if (call.wParam) {
            Append({LoggedKind::EndSession, 0, window, 0});
        }
        break;
    case WM_COMMAND:
        LogCommand(LoggedKind::Command, call.hwnd, call.wParam, call.lParam);
        break;
    default:
        break;
    }
}

} // namespace

// Runs inside the driven program as it takes each message out of its queue: the keys and the
// characters they become, which reach a window only by the queue.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    KvbE2eQueueLog(int code, WPARAM removal, LPARAM message) {
    using kvb::e2e::hook::LoggedKind;
    const auto* msg = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE &&
        (msg->message == WM_KEYDOWN || msg->message == WM_CHAR)) {
        Append({msg->message == WM_KEYDOWN ? LoggedKind::KeyDown : LoggedKind::Char,
                static_cast<std::uint32_t>(msg->wParam), Handle(msg->hwnd), 0});
    }
    return ::CallNextHookEx(nullptr, code, removal, message);
}

// Runs inside the driven program after each sent message has been handled: a command's
// handler may wait in a dialog (a picker) while other input is handled, and act after it.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    KvbE2eCallWndProcRet(int code, WPARAM sent, LPARAM message) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(message);
    if (code == HC_ACTION && call->message == WM_COMMAND) {
        LogCommand(kvb::e2e::hook::LoggedKind::CommandDone, call->hwnd, call->wParam, call->lParam);
    }
    return ::CallNextHookEx(nullptr, code, sent, message);
}

// Runs inside the driven program before each sent message is handled.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    KvbE2eCallWndProc(int code, WPARAM sent, LPARAM message) {
    if (code == HC_ACTION) {
        LogSent(*reinterpret_cast<const CWPSTRUCT*>(message));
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
            Append({kvb::e2e::hook::LoggedKind::Drop, 0, Handle(msg->hwnd), 0});
            msg->message = WM_DROPFILES;
            msg->wParam = reinterpret_cast<WPARAM>(block);
            msg->lParam = 0;
        }
    }
    return ::CallNextHookEx(nullptr, code, removal, message);
}
