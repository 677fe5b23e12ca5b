/*
 * Wraps the system's EDIT control and turns its notifications and messages into events. Changes
 * arrive through HandleNotification, the focus through WM_SETFOCUS and FocusMovedAway, and keys
 * are offered to OnKeyPress ahead of the other message handling.
 */
#include "gui/Edit.h"

#include "gui/Application.h"

#include <windows.h>

namespace kvb::gui {

Edit::Edit(Control& parent, std::string name, Rect bounds, int tabOrder)
    : Control(&parent, std::move(name), bounds, tabOrder) {
    CreateChild({.className = "EDIT",
                 .style = WS_TABSTOP | ES_AUTOHSCROLL,
                 .exStyle = WS_EX_CLIENTEDGE,
                 .unicode = true},
                "");
}

void Edit::HandleNotification(unsigned code) {
    if (code == EN_CHANGE) {
        Raise(OnChange);
    }
}

void Edit::FocusMovedAway() {
    Raise(OnExit);
}

bool Edit::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                         std::intptr_t& result) {
    if (HandleKeyPress(OnKeyPress, message, wParam, lParam, result)) {
        return true;
    }
    if (message == WM_SETFOCUS) {
        // The field takes the focus (its caret, its selection) before anyone hears of it.
        result = DefaultMessage(message, wParam, lParam);
        Raise(OnEnter);
        // Handled in full: passing it on would run the default focus handling a second time.
        return true;
    }
    return Control::HandleMessage(message, wParam, lParam, result);
}

} // namespace kvb::gui
