/*
 * Answers DPI questions through user32 functions looked up by name at run time, each with an older
 * call to fall back on: the screen's device caps for the system DPI, the system DPI for a
 * window's, and AdjustWindowRectEx for the frame.
 */
#include "gui/Dpi.h"

namespace kvb::gui {

namespace {

template <typename Fn> Fn User32Function(const char* name) {
    static HMODULE user32 = ::GetModuleHandleA("user32.dll");
    return user32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(user32, name)))
                  : nullptr;
}

} // namespace

int SystemDpi() {
    using Fn = UINT(WINAPI*)();
    static const Fn getDpiForSystem = User32Function<Fn>("GetDpiForSystem");
    if (getDpiForSystem) {
        return static_cast<int>(getDpiForSystem());
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : BaseDpi;
    if (screen) {
        ::ReleaseDC(nullptr, screen);
    }
    return dpi;
}

int DpiForWindow(HWND window) {
    using Fn = UINT(WINAPI*)(HWND);
    static const Fn getDpiForWindow = User32Function<Fn>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        // Zero means the window was not valid, so it falls through to the system DPI instead of
        // reaching Scale, where it would shrink every size to nothing.
        if (const UINT dpi = getDpiForWindow(window)) {
            return static_cast<int>(dpi);
        }
    }
    return SystemDpi();
}

RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
    using Fn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const Fn adjustForDpi = User32Function<Fn>("AdjustWindowRectExForDpi");
    RECT rect = {0, 0, clientWidth, clientHeight};
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
        ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
    return rect;
}

} // namespace kvb::gui
