/*
 * Wraps a Win32 push button: the parent hands back BN_CLICKED, which goes through Click, so a
 * press and a call from code raise the same guarded event.
 */
#include "gui/Button.h"

#include "gui/Application.h"

#include <windows.h>

namespace kvb::gui {

Button::Button(Control& parent, std::string name, Rect bounds, int tabOrder,
               const std::string& caption)
    : Control(&parent, std::move(name), bounds, tabOrder) {
    CreateChild({"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0}, caption);
}

void Button::Click() {
    Raise(OnClick);
}

void Button::HandleNotification(unsigned code) {
    if (code == BN_CLICKED) {
        Click();
    }
}

} // namespace kvb::gui
