#pragma once
// Input as a keyboard outside the code page and Explorer hand it to a window: wide characters
// through the application's loop, and files dropped from the shell.
#include "gui/Control.h"

#include <string>
#include <vector>

namespace kvb::test {

// Characters posted one WM_CHAR each as UTF-16, handled through the application's loop.
void TypeWide(gui::Control& control, const std::wstring& text);

// What became of one drop.
struct DropResult {
    bool delivered = false; // a window took it: the control or an ancestor that accepts files
    bool released = false;  // the drop block was freed (DragFinish) once its messages were handled
};

// Drops the paths on the control as Explorer does: a real drop block (wide names, double
// zero at the end) goes to the control or, when it does not accept files, to its nearest
// ancestor that does; a control with no such ancestor refuses the drop and gets nothing.
DropResult DropFiles(gui::Control& control, const std::vector<std::wstring>& paths);
// A drop block posted to exactly this window (an HWND), whatever it accepts.
DropResult DeliverDrop(void* window, const std::vector<std::wstring>& paths);

} // namespace kvb::test
