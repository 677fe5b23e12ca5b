#include "gui/BalloonTip.h"

#include "host/CodePage.h"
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

constexpr UINT_PTR ToolId = 1;
constexpr UINT_PTR SubclassId = 1;
// Clear of the tooltip's own timers (1 to 3), which run on the same window.
constexpr UINT_PTR HideTimer = 0x4B42;
// The longest text the tooltip hands back (its INFOTIPSIZE).
constexpr std::size_t TextCapacity = 1024;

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
    static TTTOOLINFOW Tool(const BalloonTip& balloon) {
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.hwnd = H(balloon.owner_.Handle());
        tool.uId = ToolId;
        return tool;
    }

    // The tooltip's own procedure knows nothing of our timer.
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data) {
        if (message == WM_TIMER && wParam == HideTimer) {
            reinterpret_cast<BalloonTip*>(data)->Hide();
            return 0;
        }
        if (message == WM_NCDESTROY) {
            ::RemoveWindowSubclass(window, Subclass, SubclassId);
        }
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
};

BalloonTip::BalloonTip(Form& owner, std::chrono::milliseconds hideAfter)
    : owner_(owner), hideAfter_(hideAfter) {
    HWND tooltip =
        ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, H(owner.Handle()), nullptr,
                          ::GetModuleHandleW(nullptr), nullptr);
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
}

BalloonTip::~BalloonTip() {
    HWND tooltip = H(tooltip_);
    ::KillTimer(tooltip, HideTimer);
    ::RemoveWindowSubclass(tooltip, BalloonWindow::Subclass, SubclassId);
    ::DestroyWindow(tooltip);
}

void BalloonTip::Show(Control& anchor, const std::string& title, const std::string& text,
                      BalloonIcon icon) {
    HWND tooltip = H(tooltip_);
    const int dpi = owner_.CurrentDpi();
    ::SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, Scale(MaxTextWidth, dpi));
    title_ = title;
    const std::wstring wideTitle = code_page::ToWide(title, code_page::Ansi());
    ::SendMessageW(tooltip, TTM_SETTITLEW, IconId(icon),
                   reinterpret_cast<LPARAM>(wideTitle.c_str()));
    std::wstring wideText = code_page::ToWide(text, code_page::Ansi());
    TTTOOLINFOW tool = BalloonWindow::Tool(*this);
    tool.lpszText = wideText.data();
    ::SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));

    RECT edge = {};
    ::GetWindowRect(H(anchor.Handle()), &edge);
    const int stemX =
        edge.left + std::min<LONG>(Scale(StemIndent, dpi), (edge.right - edge.left) / 2);
    ::SendMessageW(tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(stemX, edge.bottom));
    ::SendMessageW(tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    // The same identifier again replaces the timer: the time starts over.
    ::SetTimer(tooltip, HideTimer, static_cast<UINT>(hideAfter_.count()), nullptr);
}

void BalloonTip::Hide() {
    HWND tooltip = H(tooltip_);
    ::KillTimer(tooltip, HideTimer);
    TTTOOLINFOW tool = BalloonWindow::Tool(*this);
    ::SendMessageW(tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

bool BalloonTip::Shown() const {
    return ::IsWindowVisible(H(tooltip_)) != FALSE;
}

std::wstring BalloonTip::Text() const {
    wchar_t text[TextCapacity] = {};
    TTTOOLINFOW tool = BalloonWindow::Tool(*this);
    tool.lpszText = text;
    ::SendMessageW(H(tooltip_), TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return text;
}

} // namespace kvb::gui
