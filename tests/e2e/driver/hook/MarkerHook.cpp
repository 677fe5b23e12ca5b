#include "tests/e2e/driver/hook/MarkerHook.h"

#include <windows.h>

// Runs inside the driven program: it only marks the window the marker was posted to.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    KvbE2eGetMessage(int code, WPARAM removal, LPARAM message) {
    static const UINT marker = ::RegisterWindowMessageA(kvb::e2e::hook::MarkerMessage);
    const auto* msg = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE && msg->message == marker) {
        ::SetPropA(msg->hwnd, kvb::e2e::hook::MarkerProperty,
                   reinterpret_cast<HANDLE>(msg->wParam));
    }
    return ::CallNextHookEx(nullptr, code, removal, message);
}
