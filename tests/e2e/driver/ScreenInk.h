#pragma once
// What a window shows on the screen, read back as a user's eye would: where its dark strokes
// (text, on light ground) lie.
#include <windows.h>

#include <optional>

namespace kvb::e2e {

// The rows and columns of the screen, relative to the window's top-left corner, that hold ink
// within the part of the window given (in the same coordinates).
struct InkExtent {
    int top = 0;
    int bottom = 0; // past the last ink row
    int left = 0;
    int right = 0; // past the last ink column
    int Height() const { return bottom - top; }
    int Width() const { return right - left; }
};

// Nothing when the part holds no ink or the screen cannot be read.
std::optional<InkExtent> InkWithin(HWND window, const RECT& part);

// What the system tells a window whose monitor changed its DPI: WM_DPICHANGED with the new DPI
// and a suggested rectangle of the window's place at the new size. Sent to another process,
// the rectangle is written into that process's memory. False when the window did not answer.
bool SendDpiChange(HWND window, int dpi, SIZE outerSize);

} // namespace kvb::e2e
