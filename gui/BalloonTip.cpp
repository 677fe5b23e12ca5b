/*
 * Drives one tracking tooltip window by hand instead of letting it react to the mouse. The
 * constructor creates the window and registers a single tool with empty text; Show fills in the
 * texts, places the stem and activates the tool, and Hide deactivates it. A timer set on the
 * tooltip window itself ends the display: the subclass procedure catches it and calls Hide. The
 * balloon is registered with its form from the end of construction to the start of destruction, so
 * the form can hide it.
 */
#include "gui/BalloonTip.h"

#include "gui/Dpi.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

namespace kvb::gui {

namespace {

// 96-DPI pixels: how far in from the anchor's left end the stem points, and where a long
// text wraps.
constexpr int StemIndent = 16;
constexpr int MaxTextWidth = 320;

// One fixed number is enough: each balloon has a tooltip window of its own, holding this one tool.
constexpr UINT_PTR ToolId = 1;
constexpr UINT_PTR SubclassId = 1;
// Clear of the tooltip's own timers (1 to 3), which run on the same window.
constexpr UINT_PTR HideTimer = 0x4B42;

HWND H(WindowRef ref) {
    return static_cast<HWND>(ref);
}

WPARAM IconId(BalloonIcon icon) {
    switch (icon) {
    case BalloonIcon::Info:
        return TTI_INFO;
    case BalloonIcon::Warning:
        return TTI_WARNING;
    case BalloonIcon::Error:
        return TTI_ERROR;
    case BalloonIcon::None:
        break;
    }
    return TTI_NONE;
}

} // namespace

struct BalloonWindow {
    // Rebuilds the tool's key, the form's window plus the id, which must be the same in each
    // message or the tooltip won't find its tool. Tracking means it appears on TTM_TRACKACTIVATE
    // and not on hovering.
    static TTTOOLINFOW Tool(const BalloonTip& balloon) {
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.hwnd = H(balloon.owner_.Handle());
        tool.uId = ToolId;
        return tool;
    }

    // The tooltip's own procedure knows nothing of our timer, and puts itself on top of every
    // window each time it shows; over other programs it has no business.
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data) {
        if (message == WM_TIMER && wParam == HideTimer) {
            reinterpret_cast<BalloonTip*>(data)->Hide();
            return 0;
        }
        if (message == WM_WINDOWPOSCHANGING) {
            auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
            // The structure can still be edited here, before the system applies the new position.
            if (position->hwndInsertAfter == HWND_TOPMOST) {
                position->hwndInsertAfter = HWND_TOP; // still above its owner, as owned windows are
            }
        }
        if (message == WM_NCDESTROY) {
            ::RemoveWindowSubclass(window, Subclass, SubclassId);
        }
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
};

BalloonTip::BalloonTip(Form& owner, std::chrono::milliseconds hideAfter)
    : owner_(owner), hideAfter_(hideAfter) {
    // TTS_ALWAYSTIP lets the balloon show even while the form is inactive, and TTS_NOPREFIX keeps
    // ampersands in the text.
    HWND tooltip = ::CreateWindowExW(
        0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, H(owner.Handle()), nullptr,
        ::GetModuleHandleW(nullptr), nullptr);
    // A throw here leaves nothing to undo, as the form doesn't know the balloon yet.
    if (!tooltip) {
        throw std::runtime_error("Cannot create a balloon tip on " + owner.Name());
    }
    tooltip_ = tooltip;
    ::SetWindowSubclass(tooltip, BalloonWindow::Subclass, SubclassId,
                        reinterpret_cast<DWORD_PTR>(this));
    TTTOOLINFOW tool = BalloonWindow::Tool(*this);
    wchar_t empty[] = L"";
    tool.lpszText = empty;
    ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    owner_.AddBalloon(*this);
}

BalloonTip::~BalloonTip() {
    // Leaves the form's list first, so that the form can't reach a balloon whose window is going.
    owner_.RemoveBalloon(*this);
    HWND tooltip = H(tooltip_);
    ::KillTimer(tooltip, HideTimer);
    ::RemoveWindowSubclass(tooltip, BalloonWindow::Subclass, SubclassId);
    ::DestroyWindow(tooltip);
}

void BalloonTip::Show(Control& anchor, const std::wstring& title, const std::wstring& text,
                      BalloonIcon icon) {
    HWND tooltip = H(tooltip_);
    // Read at each showing, so the sizes follow a form whose DPI has changed.
    const int dpi = owner_.CurrentDpi();
    ::SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, Scale(MaxTextWidth, dpi));
    ::SendMessageW(tooltip, TTM_SETTITLEW, IconId(icon), reinterpret_cast<LPARAM>(title.c_str()));
    // A writable copy, because lpszText doesn't accept const text.
    std::wstring shownText = text;
    TTTOOLINFOW tool = BalloonWindow::Tool(*this);
    tool.lpszText = shownText.data();
    ::SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));

    RECT edge = {};
    ::GetWindowRect(H(anchor.Handle()), &edge);
    // Never past the anchor's middle: at 96 DPI an anchor 100 pixels wide gets the stem 16 pixels
    // in, one 20 wide gets it 10 in.
    const int stemX =
        edge.left + std::min<LONG>(Scale(StemIndent, dpi), (edge.right - edge.left) / 2);
    ::SendMessageW(tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(stemX, edge.bottom));
    ::SendMessageW(tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    // The same identifier again replaces the timer: the time starts over.
    ::SetTimer(tooltip, HideTimer, static_cast<UINT>(hideAfter_.count()), nullptr);
}

// May be called when nothing is shown: there is then no timer to stop and no active tool.
void BalloonTip::Hide() {
    HWND tooltip = H(tooltip_);
    ::KillTimer(tooltip, HideTimer);
    TTTOOLINFOW tool = BalloonWindow::Tool(*this);
    ::SendMessageW(tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

bool BalloonTip::Shown() const {
    return ::IsWindowVisible(H(tooltip_)) != FALSE;
}

} // namespace kvb::gui
