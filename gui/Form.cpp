#include "gui/Form.h"

#include "gui/Application.h"
#include "gui/BalloonTip.h"
#include "gui/Dpi.h"

#include <windows.h>
#include <commctrl.h>

namespace kvb::gui {

namespace {

constexpr char FormClassName[] = "KVBForm";

HWND H(WindowRef ref) {
    return static_cast<HWND>(ref);
}

DWORD StyleFor(const FormOptions& options) {
    return options.border ? (WS_CAPTION | WS_SYSMENU | WS_BORDER | WS_CLIPCHILDREN)
                          : (WS_POPUP | WS_CLIPCHILDREN);
}

DWORD ExStyleFor(const FormOptions& options) {
    DWORD exStyle = WS_EX_CONTROLPARENT;
    if (options.topMost) {
        exStyle |= WS_EX_TOPMOST;
    }
    if (!options.border) {
        exStyle |= WS_EX_TOOLWINDOW; // no task-bar button of its own
    }
    return exStyle;
}

IconOwner LoadIconSized(int resource, int size) {
    return IconOwner(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource),
                                  IMAGE_ICON, size, size, 0));
}

} // namespace

// Holds the window procedure and the class registration; a friend of Form, so that it can call the
// protected HandleMessage.
struct FormWindow {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
            ::SetWindowLongPtrA(window, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* form = reinterpret_cast<Form*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        // While CreateWindowExA runs the handle is not adopted yet, so its messages take the
        // default path and never enter a half-built form. Once the destructor has cleared the
        // pointer, the null test keeps messages out in the same way.
        if (form && form->Handle() == window) {
            std::intptr_t result = 0;
            if (form->HandleMessage(message, wParam, lParam, result)) {
                return result;
            }
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    static void Register() {
        // The initialiser runs once and its outcome is kept: after a failed registration every
        // later form throws as well.
        static const bool registered = [] {
            WNDCLASSEXA windowClass = {};
            windowClass.cbSize = sizeof(windowClass);
            windowClass.lpfnWndProc = Procedure;
            windowClass.hInstance = ::GetModuleHandleA(nullptr);
            windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
            windowClass.lpszClassName = FormClassName;
            return ::RegisterClassExA(&windowClass) != 0;
        }();
        if (!registered) {
            throw std::runtime_error("Cannot register the form window class");
        }
    }
};

Form::Form(std::string name, const std::string& caption, Size clientSize, FormOptions options)
    : Control(nullptr, std::move(name), {0, 0, clientSize.width, clientSize.height}, 0),
      options_(options), clientSize_(clientSize) {
    FormWindow::Register();
    dpi_ = SystemDpi();
    HWND owner = nullptr;
    // An owned window stays above its owner and is hidden while the owner is minimized.
    if (Application::Instance().MainForm()) {
        owner = H(Application::Instance().MainForm()->Handle());
    }
    HWND window =
        ::CreateWindowExA(ExStyleFor(options_), FormClassName, caption.c_str(), StyleFor(options_),
                          0, 0, 0, 0, owner, nullptr, ::GetModuleHandleA(nullptr), this);
    if (!window) {
        throw std::runtime_error("Cannot create the window " + Name());
    }
    Adopt(window);
    // Only an existing window can be asked for its own DPI. The icons and the size below are
    // scaled by it, so this has to come first.
    dpi_ = DpiForWindow(window);
    if (options_.background) {
        SetBackgroundColor(*options_.background);
    }
    SetFont(FontSpec{});
    if (options_.iconResource) {
        bigIcon_ = LoadIconSized(options_.iconResource, Scale(32, dpi_));
        smallIcon_ = LoadIconSized(options_.iconResource, Scale(16, dpi_));
        ::SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
        ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.Get()));
    }
    Resize();
}

Form::~Form() {
    // The derived form and its handlers are gone already: no message reaches them from here
    // on, whatever the teardown below makes the system send.
    HWND window = H(Handle());
    ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    // This pass finishes for every control before the first one is deleted, as deleting one can
    // make the system send messages to others.
    for (const auto& control : owned_) {
        control->Unsubclass();
    }
    // Children first, youngest first, while the window is still there.
    while (!owned_.empty()) {
        owned_.pop_back();
    }
    if (tooltip_) {
        ::DestroyWindow(H(tooltip_));
    }
    ::DestroyWindow(window);
}

void Form::Loaded() {
    ApplyTabOrder();
    Raise(OnCreate);
}

void Form::Resize() {
    // For example, a 400 by 300 client area at 144 DPI becomes 600 by 450, and the frame for these
    // styles is added around that.
    const RECT outer =
        WindowRectForClient(Scale(clientSize_.width, dpi_), Scale(clientSize_.height, dpi_),
                            StyleFor(options_), ExStyleFor(options_), dpi_);
    ::SetWindowPos(H(Handle()), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetClientSize(Size size) {
    clientSize_ = size;
    Resize();
}

Rect Form::ScreenRect() const {
    RECT rect = {};
    ::GetWindowRect(H(Handle()), &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void Form::SetScreenPosition(int left, int top) {
    ::SetWindowPos(H(Handle()), nullptr, left, top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetTopMost(bool topMost) {
    ::SetWindowPos(H(Handle()), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::CenterOnScreen() {
    const Rect rect = ScreenRect();
    SetScreenPosition((::GetSystemMetrics(SM_CXSCREEN) - rect.width) / 2,
                      (::GetSystemMetrics(SM_CYSCREEN) - rect.height) / 2);
}

void Form::Show() {
    if (!shownOnce_ && options_.centerOnFirstShow) {
        CenterOnScreen();
    }
    const bool wasVisible = Visible();
    // Chosen before the window shows, so that its activation gives the focus straight there:
    // a control that held it for a moment in between would be told it was left.
    HWND first = nullptr;
    if (options_.box) {
        first = H(Handle());
    } else if (!shownOnce_) {
        first = initialFocus_ && initialFocus_->Visible() && initialFocus_->Enabled()
                    ? H(initialFocus_->Handle())
                    : ::GetNextDlgTabItem(H(Handle()), nullptr, FALSE);
    }
    if (first) {
        lastFocus_ = first;
    }
    ::ShowWindow(H(Handle()), SW_SHOW);
    if (first) {
        ::SetFocus(first);
    }
    shownOnce_ = true;
    if (!wasVisible) {
        Raise(OnShow);
    }
}

void Form::Hide() {
    ::ShowWindow(H(Handle()), SW_HIDE);
}

void Form::Close() {
    // Stays true unless an OnCloseQuery handler clears it; a refusal leaves the form open and
    // skips OnClose.
    bool canClose = true;
    Application& application = Application::Instance();
    Raise(OnCloseQuery, canClose);
    if (!canClose) {
        return;
    }
    Raise(OnClose);
    if (application.MainForm() == this) {
        application.Terminate();
        return;
    }
    // A modal form only sets the flag here, because ShowModal must enable the owner before it
    // hides the form. Hiding it now would leave the activation to go elsewhere while the owner is
    // still disabled.
    closeRequested_ = true;
    if (modal_) {
        // A close that arrived as a sent message leaves the modal loop asleep in GetMessage.
        ::PostMessageA(H(Handle()), WM_NULL, 0, 0);
    } else {
        Hide();
    }
}

void Form::ShowModal() {
    Application& application = Application::Instance();
    application.HideBalloons();
    Form* mainForm = application.MainForm();
    HWND owner = (mainForm && mainForm != this) ? H(mainForm->Handle()) : nullptr;
    if (owner) {
        ::EnableWindow(owner, FALSE);
    }
    modal_ = true;
    // Cleared before Show: a flag left from an earlier showing must not end this one, while a
    // close requested by an OnShow handler must still count. The loop tests the flag before its
    // first wait.
    closeRequested_ = false;
    Show();
    while (!closeRequested_ && !application.Terminated() && application.WaitAndDispatch()) {
    }
    modal_ = false;
    // The owner comes back before this form hides, so the activation returns to it.
    if (owner) {
        ::EnableWindow(owner, TRUE);
    }
    Hide();
    if (owner) {
        ::SetActiveWindow(owner);
    }
}

void Form::AddTooltip(Control& control, const std::string& text) {
    if (!tooltip_) {
        tooltip_ = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                     WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, H(Handle()),
                                     nullptr, ::GetModuleHandleA(nullptr), nullptr);
    }
    TOOLINFOA tool = {};
    tool.cbSize = sizeof(tool);
    // With TTF_IDISHWND, uId holds the control's window handle rather than a number; TTF_SUBCLASS
    // lets the tooltip watch that window's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = H(Handle());
    tool.uId = reinterpret_cast<UINT_PTR>(control.Handle());
    tool.lpszText = const_cast<char*>(text.c_str());
    ::SendMessageA(H(tooltip_), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void Form::HideBalloons() {
    for (BalloonTip* balloon : balloons_) {
        balloon->Hide();
    }
}

// Searches depth first, each child and then all below it before the next sibling, so controls
// nested in group boxes are found too. Null when no control has the identifier.
Control* Form::FindById(Control& within, int id) {
    for (Control* child : within.Children()) {
        if (::GetDlgCtrlID(H(child->Handle())) == id) {
            return child;
        }
        if (Control* found = FindById(*child, id)) {
            return found;
        }
    }
    return nullptr;
}

bool Form::HoldsFocus(const Control& control) const {
    HWND focus = ::GetFocus();
    // While the focus is inside this form, the live focus decides and lastFocus_ may be out of
    // date. Otherwise the remembered control is the one that activation will return to.
    if (focus && ::IsChild(H(Handle()), focus)) {
        return focus == H(control.Handle());
    }
    return lastFocus_ == control.Handle();
}

void Form::MoveFocus(Control& control) {
    // Also where the activation gives it back, should the form be behind another window now.
    lastFocus_ = control.Handle();
    control.SetFocus();
}

int Form::FocusedPushButtonId() const {
    HWND focus = ::GetFocus();
    if (!focus || ::GetAncestor(focus, GA_ROOT) != H(Handle())) {
        return 0;
    }
    // Push buttons identify themselves in their dialog code. Radio buttons and edit fields set
    // other bits, so they give 0 here and are not treated as the default button.
    const LRESULT code = ::SendMessageA(focus, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) ? ::GetDlgCtrlID(focus) : 0;
}

void Form::ClickDefault(int id) {
    Control* target = FindById(*this, id);
    // An identifier that matches no control, or one that is disabled or hidden, makes the key do
    // nothing.
    if (target && target->Enabled() && target->Visible()) {
        Application::Instance().Guard([target] { target->HandleNotification(BN_CLICKED); });
    }
}

bool Form::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                         std::intptr_t& result) {
    switch (message) {
    case WM_CLOSE:
        Close();
        result = 0;
        return true;
    case WM_QUERYENDSESSION: {
        bool canEnd = true;
        Raise(OnQueryEndSession, canEnd);
        result = canEnd ? TRUE : FALSE;
        return true;
    }
    case WM_ENDSESSION:
        if (wParam) {
            Raise(OnEndSession);
        }
        result = 0;
        return true;
    case WM_ERASEBKGND:
        if (!options_.eraseBackground) {
            result = 0;
            return true;
        }
        {
            RECT client = {};
            ::GetClientRect(H(Handle()), &client);
            HBRUSH brush = backgroundBrush_ ? static_cast<HBRUSH>(backgroundBrush_.Get())
                                            : ::GetSysColorBrush(COLOR_BTNFACE);
            ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        }
        result = 1;
        return true;
    case WM_COMMAND:
        if (lParam == 0) {
            // The dialog keys name the default button by its identifier only.
            if (options_.box && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
                Close();
            } else {
                ClickDefault(LOWORD(wParam));
            }
            result = 0;
            return true;
        }
        break;
    case DM_GETDEFID:
        if (const int id = FocusedPushButtonId()) {
            result = MAKELONG(id, DC_HASDEFID);
        } else {
            result = 0;
        }
        return true;
    case WM_MOVE:
        // A balloon stays where it was put: it would point at nothing.
        HideBalloons();
        return false;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HideBalloons(); // not over other programs
            HWND focus = ::GetFocus();
            if (focus && ::IsChild(H(Handle()), focus)) {
                lastFocus_ = focus;
            }
        } else {
            HWND restore = H(lastFocus_);
            const bool ours = restore == H(Handle()) || ::IsChild(H(Handle()), restore);
            if (!restore || !ours || !::IsWindowVisible(restore)) {
                restore = ::GetNextDlgTabItem(H(Handle()), nullptr, FALSE);
            }
            if (restore) {
                ::SetFocus(restore);
            }
        }
        result = 0;
        return true;
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wParam);
        ApplyDpi();
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(H(Handle()), nullptr, suggested->left, suggested->top,
                       suggested->right - suggested->left, suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        result = 0;
        return true;
    }
    default:
        break;
    }
    return Control::HandleMessage(message, wParam, lParam, result);
}

} // namespace kvb::gui
