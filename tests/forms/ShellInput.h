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
// zero at the end) goes to the control's own window when that window takes dropped files, and
// is refused otherwise. Which handler hears it is the library's business: it marks every
// window inside a control that accepts files, and routes each drop up from there.
DropResult DropFiles(gui::Control& control, const std::vector<std::wstring>& paths);
// A drop block posted to exactly this window (an HWND), whatever it accepts.
DropResult DeliverDrop(void* window, const std::vector<std::wstring>& paths);

} // namespace kvb::test
