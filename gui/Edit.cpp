#include "gui/Edit.h"

#include "gui/Application.h"
#include "host/Handles.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>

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

// The letters' band in the line: how far below its top the capitals start and end.
Edit::LineBand Edit::CapitalsBand() const {
    HWND window = static_cast<HWND>(Handle());
    WindowDC dc(window);
    auto* font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    if (!dc.Get() || !font) {
        return {};
    }
    SelectedObject selected(dc.Get(), font);
    OUTLINETEXTMETRICW outline = {};
    outline.otmSize = sizeof(outline);
    if (::GetOutlineTextMetricsW(dc.Get(), sizeof(outline), &outline)) {
        const int ascent = outline.otmTextMetrics.tmAscent;
        const int capitals = static_cast<int>(outline.otmsCapEmHeight);
        if (capitals > 0 && capitals <= ascent) { // some fonts leave it out
            return {ascent - capitals, ascent};
        }
    }
    TEXTMETRICW metrics = {};
    if (!::GetTextMetricsW(dc.Get(), &metrics)) {
        return {};
    }
    return {metrics.tmInternalLeading, metrics.tmAscent};
}

// The band above the client area, in the field's own background.
void Edit::PaintPadding() {
    HWND window = static_cast<HWND>(Handle());
    RECT client = {};
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT outer = {};
    ::GetWindowRect(window, &outer);
    RECT band = {client.left - outer.left, client.top - outer.top - topPadding_,
                 client.right - outer.left, client.top - outer.top};
    WindowDC whole(window, DcArea::Whole);
    HDC dc = whole.Get();
    if (!dc) {
        return;
    }
    // The parent chooses the field's colours, as it does for the edit's own painting.
    const bool editable =
        ::IsWindowEnabled(window) && !(::GetWindowLongPtrW(window, GWL_STYLE) & ES_READONLY);
    auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(::GetParent(window), editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    ::FillRect(dc, &band,
               brush ? brush : ::GetSysColorBrush(editable ? COLOR_WINDOW : COLOR_BTNFACE));
}

bool Edit::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                         std::intptr_t& result) {
    if (HandleKeyPress(OnKeyPress, message, wParam, lParam, result)) {
        return true;
    }
    switch (message) {
    case WM_NCCALCSIZE: {
        result = DefaultMessage(message, wParam, lParam);
        RECT& client = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                              : *reinterpret_cast<RECT*>(lParam);
        // The capitals, which the eye takes for the line, go to the middle.
        const LineBand capitals = CapitalsBand();
        const int height = static_cast<int>(client.bottom - client.top);
        topPadding_ = std::max(0, (height - capitals.top - capitals.bottom) / 2);
        client.top += topPadding_;
        return true;
    }
    case WM_NCPAINT:
        result = DefaultMessage(message, wParam, lParam);
        if (topPadding_ > 0) {
            PaintPadding();
        }
        return true;
    case WM_NCHITTEST: {
        // A click on the band is a click in the field.
        result = DefaultMessage(message, wParam, lParam);
        RECT client = {};
        ::GetClientRect(static_cast<HWND>(Handle()), &client);
        POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ScreenToClient(static_cast<HWND>(Handle()), &point);
        if (point.x >= client.left && point.x < client.right && point.y < 0 &&
            point.y >= -topPadding_) {
            result = HTCLIENT;
        }
        return true;
    }
    case WM_SETFONT:
        // The line's height changes with the font: the band is measured again.
        result = DefaultMessage(message, wParam, lParam);
        ::SetWindowPos(static_cast<HWND>(Handle()), nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    default:
        break;
    }
    if (message == WM_SETFOCUS) {
        // The field takes the focus (its caret, its selection) before anyone hears of it.
        result = DefaultMessage(message, wParam, lParam);
        Raise(OnEnter);
        return true;
    }
    return Control::HandleMessage(message, wParam, lParam, result);
}

} // namespace kvb::gui
