#pragma once
// DPI queries that exist only on newer systems are looked up at run time,
// so the program still starts where they are missing.
#include <windows.h>

namespace kvb::gui {

constexpr int BaseDpi = 96;

inline int Scale(int value, int dpi) {
    return ::MulDiv(value, dpi, BaseDpi);
}

int DpiForWindow(HWND window);
int SystemDpi();
RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

} // namespace kvb::gui
