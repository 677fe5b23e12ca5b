#include "gui/Label.h"

#include "gui/Application.h"
#include "host/Handles.h"

#include <windows.h>

namespace kvb::gui {

Label::Label(Control& parent, std::string name, Rect bounds, const std::string& caption,
             bool wordWrap, bool link)
    : Control(&parent, std::move(name), bounds, 0), link_(link) {
    // A single line is centred vertically too, and clipped rather than wrapped out of sight.
    const unsigned long lines = wordWrap ? 0 : SS_CENTERIMAGE;
    const unsigned long tabStop = link ? WS_TABSTOP : 0;
    CreateChild({"STATIC", SS_CENTER | SS_NOTIFY | SS_NOPREFIX | lines | tabStop, 0}, caption);
}

// A static control draws no focus of its own: the link draws the dotted frame a button does.
bool Label::HandleLinkKeys(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                           std::intptr_t& result) {
    HWND window = static_cast<HWND>(Handle());
    switch (message) {
    case WM_GETDLGCODE:
        // Enter is the link's; the dialog keys would otherwise take it for the box's OK.
        result =
            DefaultMessage(message, wParam, lParam) | (wParam == VK_RETURN ? DLGC_WANTMESSAGE : 0);
        return true;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_SPACE) {
            Raise(OnClick);
            result = 0;
            return true;
        }
        return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(window, nullptr, TRUE);
        return false;
    case WM_PAINT:
        result = DefaultMessage(message, wParam, lParam);
        if (Focused()) {
            RECT client = {};
            ::GetClientRect(window, &client);
            const WindowDC dc(window);
            ::DrawFocusRect(dc.Get(), &client);
        }
        return true;
    default:
        return false;
    }
}

void Label::HandleNotification(unsigned code) {
    if (code == STN_CLICKED) {
        Raise(OnClick);
    }
}

bool Label::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                          std::intptr_t& result) {
    if (link_ && HandleLinkKeys(message, wParam, lParam, result)) {
        return true;
    }
    if (message == WM_MOUSEMOVE && !pointerInside_) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, static_cast<HWND>(Handle()), 0};
        pointerInside_ = ::TrackMouseEvent(&track) != FALSE;
        Raise(OnMouseEnter);
    } else if (message == WM_MOUSELEAVE) {
        pointerInside_ = false;
        Raise(OnMouseLeave);
    }
    return Control::HandleMessage(message, wParam, lParam, result);
}

} // namespace kvb::gui
