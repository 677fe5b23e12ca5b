/*
 * Keeps the radio buttons under one parent exclusive and gives them a single Tab stop. The group
 * is gathered afresh from the parent's children at each use, and the check state is read from the
 * windows, so neither is stored here. BN_CLICKED, which an arrow key also brings about through
 * BM_CLICK, leads to SetChecked, which settles the whole group before it raises OnClick.
 */
#include "gui/RadioButton.h"

#include "gui/Application.h"

#include <windows.h>

#include <algorithm>

namespace kvb::gui {

RadioButton::RadioButton(Control& parent, std::string name, Rect bounds, int tabOrder,
                         const std::string& caption)
    : Control(&parent, std::move(name), bounds, tabOrder) {
    // BS_RADIOBUTTON, unlike the auto style, leaves the check mark to the program, so SetChecked
    // decides it.
    CreateChild({"BUTTON", BS_RADIOBUTTON, 0}, caption);
    PlaceGroupTabStop();
}

bool RadioButton::Checked() const {
    return ::SendMessageA(static_cast<HWND>(Handle()), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RadioButton::SetChecked(bool checked) {
    // A click on the button already checked ends here without an event, as do the calls below for
    // siblings already unchecked.
    if (checked == Checked()) {
        return;
    }
    ::SendMessageA(static_cast<HWND>(Handle()), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED,
                   0);
    if (!checked) {
        PlaceGroupTabStop();
        return;
    }
    // The old choice is unchecked after the new one is set, so its own PlaceGroupTabStop call
    // already finds this button checked.
    for (RadioButton* radio : Group()) {
        if (radio != this) {
            radio->SetChecked(false);
        }
    }
    PlaceGroupTabStop();
    Raise(OnClick);
}

std::vector<RadioButton*> RadioButton::Group() const {
    std::vector<RadioButton*> group;
    for (Control* sibling : Parent()->Children()) {
        if (auto* radio = dynamic_cast<RadioButton*>(sibling)) {
            group.push_back(radio);
        }
    }
    // Stable, so buttons with equal tab orders keep the order of Children().
    std::stable_sort(group.begin(), group.end(), [](const RadioButton* a, const RadioButton* b) {
        return a->TabOrder() < b->TabOrder();
    });
    return group;
}

// Set here, not left to the button: the system moves WS_TABSTOP on BM_SETCHECK only on some
// versions, and with no button checked it leaves every button a stop.
void RadioButton::PlaceGroupTabStop() {
    const std::vector<RadioButton*> group = Group();
    const auto checked =
        std::find_if(group.begin(), group.end(), [](const RadioButton* r) { return r->Checked(); });
    const RadioButton* stop = checked != group.end() ? *checked : group.front();
    for (RadioButton* radio : group) {
        HWND window = static_cast<HWND>(radio->Handle());
        const LONG_PTR style = ::GetWindowLongPtrA(window, GWL_STYLE);
        const LONG_PTR wanted = radio == stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        if (wanted != style) {
            ::SetWindowLongPtrA(window, GWL_STYLE, wanted);
        }
    }
}

// The dialog manager moves the focus with the arrows but checks only buttons that check
// themselves, which would uncheck the siblings behind our back: the move is ours.
void RadioButton::MoveInGroup(bool forward) {
    const std::vector<RadioButton*> group = Group();
    const auto self = std::find(group.begin(), group.end(), this);
    const std::size_t count = group.size();
    std::size_t index = static_cast<std::size_t>(self - group.begin());
    // Wraps at both ends: of three buttons, back from index 0 gives (0 + 3 - 1) % 3 = 2, and
    // adding count first keeps the unsigned index from underflowing. With at most count - 1 steps
    // the search never returns to this button; the focus stays put when no other is visible and
    // enabled.
    for (std::size_t step = 1; step < count; ++step) {
        index = forward ? (index + 1) % count : (index + count - 1) % count;
        RadioButton& next = *group[index];
        if (next.Visible() && next.Enabled()) {
            HWND window = static_cast<HWND>(next.Handle());
            ::SetFocus(window);
            if (!next.Checked()) {
                // Pressed as a mouse presses it: the parent hears the same BN_CLICKED.
                ::SendMessageA(window, BM_CLICK, 0, 0);
            }
            return;
        }
    }
}

bool RadioButton::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                std::intptr_t& result) {
    if (message == WM_GETDLGCODE) {
        // Claims the arrows, so that they arrive below as WM_KEYDOWN instead of moving the focus
        // in the dialog manager.
        result = DefaultMessage(message, wParam, lParam) | DLGC_WANTARROWS;
        return true;
    }
    if (message == WM_KEYDOWN &&
        (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN)) {
        MoveInGroup(wParam == VK_RIGHT || wParam == VK_DOWN);
        result = 0;
        return true;
    }
    return Control::HandleMessage(message, wParam, lParam, result);
}

void RadioButton::HandleNotification(unsigned code) {
    if (code == BN_CLICKED) {
        SetChecked(true);
    }
}

} // namespace kvb::gui
