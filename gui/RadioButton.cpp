/*
 * Wraps a radio BUTTON whose check mark is changed by this class. A click and a call from the
 * program take the same path through SetChecked, which also clears the siblings and raises
 * OnClick.
 */
#include "gui/RadioButton.h"

#include "gui/Application.h"

#include <windows.h>

namespace kvb::gui {

RadioButton::RadioButton(Control& parent, std::string name, Rect bounds, int tabOrder,
                         const std::string& caption)
    : Control(&parent, std::move(name), bounds, tabOrder) {
    // BS_RADIOBUTTON, unlike the automatic style, does not check itself when clicked;
    // HandleNotification has to do it.
    CreateChild({"BUTTON", WS_TABSTOP | BS_RADIOBUTTON, 0}, caption);
}

bool RadioButton::Checked() const {
    return ::SendMessageA(static_cast<HWND>(Handle()), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RadioButton::SetChecked(bool checked) {
    if (checked == Checked()) {
        return;
    }
    ::SendMessageA(static_cast<HWND>(Handle()), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED,
                   0);
    // Ends the recursion as well: a sibling unchecked by the loop below returns here, without
    // touching the group or raising its event.
    if (!checked) {
        return;
    }
    for (Control* sibling : Parent()->Children()) {
        if (auto* radio = dynamic_cast<RadioButton*>(sibling); radio && radio != this) {
            radio->SetChecked(false);
        }
    }
    // Raised last, so that a handler finds the siblings already unchecked.
    Raise(OnClick);
}

void RadioButton::HandleNotification(unsigned code) {
    if (code == BN_CLICKED) {
        SetChecked(true);
    }
}

} // namespace kvb::gui
