/*
 * Wraps a system LISTBOX control, which itself holds the items and the selection; this class keeps
 * nothing but the unscaled row height. Calls from the program become list box messages, and the
 * control's notifications and key presses come back as OnClick and OnKeyPress.
 */
#include "gui/ListBox.h"

#include "gui/Dpi.h"
#include "gui/Application.h"

#include <windows.h>

#include <stdexcept>

namespace kvb::gui {

namespace {
HWND H(WindowRef ref) {
    return static_cast<HWND>(ref);
}
} // namespace

ListBox::ListBox(Control& parent, std::string name, Rect bounds, int tabOrder, int itemHeight)
    : Control(&parent, std::move(name), bounds, tabOrder), itemHeight_(itemHeight) {
    // A Unicode window, so that its key presses arrive whole under every code page.
    CreateChild({.className = "LISTBOX",
                 .style = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                 .exStyle = WS_EX_CLIENTEDGE,
                 .unicode = true},
                "");
    // The row height can be set only once the window exists, and itemHeight_ is already
    // initialised by then.
    ApplyDpi();
}

// Scales from the stored 96-DPI height each time, so repeated DPI changes do not pile up rounding
// errors.
void ListBox::ApplyDpi() {
    Control::ApplyDpi();
    ::SendMessageA(H(Handle()), LB_SETITEMHEIGHT, 0, Scale(itemHeight_, Dpi()));
}

void ListBox::Clear() {
    ::SendMessageA(H(Handle()), LB_RESETCONTENT, 0, 0);
}

void ListBox::Add(const std::string& item) {
    ::SendMessageA(H(Handle()), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int ListBox::Count() const {
    return static_cast<int>(::SendMessageA(H(Handle()), LB_GETCOUNT, 0, 0));
}

std::string ListBox::Item(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    }
    // The length leaves out the terminating null that LB_GETTEXT writes: "abc" reports 3, needs a
    // buffer of 4 and is cut back to 3.
    const auto length = ::SendMessageA(H(Handle()), LB_GETTEXTLEN, index, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(H(Handle()), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int ListBox::ItemIndex() const {
    const auto index = ::SendMessageA(H(Handle()), LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

// An index of -1 clears the selection. LB_SETCURSEL sends no LBN_SELCHANGE, so a change made here
// does not raise OnClick.
void ListBox::SetItemIndex(int index) {
    ::SendMessageA(H(Handle()), LB_SETCURSEL, index, 0);
}

void ListBox::HandleNotification(unsigned code) {
    if (code == LBN_SELCHANGE) {
        Raise(OnClick);
    }
}

bool ListBox::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                            std::intptr_t& result) {
    // The key handler comes first: a message it reports as handled does not reach Control.
    if (HandleKeyPress(OnKeyPress, message, wParam, lParam, result)) {
        return true;
    }
    return Control::HandleMessage(message, wParam, lParam, result);
}

} // namespace kvb::gui
