#include "gui/GroupBox.h"

#include <windows.h>

namespace kvb::gui {

GroupBox::GroupBox(Control& parent, std::string name, Rect bounds, int tabOrder,
                   const std::string& caption)
    : Control(&parent, std::move(name), bounds, tabOrder) {
    // Tab and the arrow keys step into the frame's own controls.
    CreateChild({"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT}, caption);
}

bool GroupBox::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                             std::intptr_t& result) {
    // The frame control paints only its line and caption; the inside is ours to fill.
    if (message == WM_ERASEBKGND) {
        RECT client = {};
        ::GetClientRect(static_cast<HWND>(Handle()), &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(BackgroundBrush()));
        result = 1;
        return true;
    }
    return Control::HandleMessage(message, wParam, lParam, result);
}

} // namespace kvb::gui
