#include "gui/Button.h"

#include "gui/Application.h"
#include "gui/Dpi.h"
#include "host/Handles.h"

#include <windows.h>
#include <commctrl.h>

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

bool Button::HandleNotify(std::intptr_t header, std::intptr_t& result) {
    const auto* draw = reinterpret_cast<const NMCUSTOMDRAW*>(header);
    if (draw->hdr.code != NM_CUSTOMDRAW || draw->dwDrawStage != CDDS_PREPAINT ||
        WideText() != L"...") {
        return false;
    }
    DrawDots(draw->hdc, &draw->rc, draw->uItemState);
    result = CDRF_SKIPDEFAULT;
    return true;
}

// The dots on the text's baseline, as the button's font would stand there, and the focus
// rectangle that the skipped drawing would have drawn.
void Button::DrawDots(void* dc, const void* bounds, unsigned state) const {
    HDC hdc = static_cast<HDC>(dc);
    const RECT& rect = *static_cast<const RECT*>(bounds);
    HWND window = static_cast<HWND>(Handle());
    const int dpi = Dpi();
    const int dot = Scale(2, dpi);
    const int pitch = Scale(4, dpi);
    TEXTMETRICW metrics = {};
    {
        SelectedObject font(hdc, reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
        ::GetTextMetricsW(hdc, &metrics);
    }
    const int baseline =
        rect.top + (rect.bottom - rect.top - metrics.tmHeight) / 2 + metrics.tmAscent;
    const int left = (rect.left + rect.right - 2 * pitch - dot) / 2;
    HBRUSH ink = ::GetSysColorBrush((state & CDIS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    for (int i = 0; i < 3; ++i) {
        const RECT square = {left + i * pitch, baseline - dot, left + i * pitch + dot, baseline};
        ::FillRect(hdc, &square, ink);
    }
    const auto uiState = ::SendMessageW(window, WM_QUERYUISTATE, 0, 0);
    if ((state & CDIS_FOCUS) && !(uiState & UISF_HIDEFOCUS)) {
        const int inset = ::GetSystemMetrics(SM_CXEDGE) + 1;
        RECT focus = rect;
        ::InflateRect(&focus, -inset, -inset);
        ::DrawFocusRect(hdc, &focus);
    }
}

} // namespace kvb::gui
