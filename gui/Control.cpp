#include "gui/Control.h"

#include "gui/Application.h"
#include "gui/Dpi.h"
#include "gui/DroppedFiles.h"
#include "gui/Form.h"
#include "gui/Gdi.h"
#include "gui/Screen.h"
#include "host/CodePage.h"

#include <commctrl.h>
#include <windows.h>

#include <algorithm>

namespace kvb::gui {

namespace {

constexpr char NameProperty[] = "KVB.Name";
// Holds the Control pointer, which leads from a bare window handle back to its object.
constexpr char SelfProperty[] = "KVB.Self";
constexpr UINT_PTR SubclassId = 1;

HWND H(WindowRef ref) {
    return static_cast<HWND>(ref);
}

// Texts of our own (class names, captions) as the wide API takes them.
std::wstring Widen(const std::string& text) {
    return code_page::ToWide(text, code_page::Ansi());
}

// The numbers only have to differ from one another and from the dialog manager's: WM_COMMAND is
// routed by window handle, not by identifier.
int NextControlId() {
    // Clear of IDOK, IDCANCEL and the other dialog-manager identifiers.
    static int next = 100;
    return next++;
}

} // namespace

// The subclass procedure and the lookup from a window to its control.
struct ControlWindow {
    // Gives null for a null handle, as in a WM_COMMAND sent by a menu, and for a window without
    // the property.
    static Control* From(HWND window) {
        return window ? static_cast<Control*>(::GetPropA(window, SelfProperty)) : nullptr;
    }

    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data) {
        auto* control = reinterpret_cast<Control*>(data);
        std::intptr_t result = 0;
        if (control->HandleMessage(message, wParam, lParam, result)) {
            return result;
        }
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
};

// No window exists yet; the derived constructor makes it with CreateChild. The parent's list holds
// plain pointers and doesn't own its children.
Control::Control(Control* parent, std::string name, Rect bounds, int tabOrder)
    : parent_(parent), name_(std::move(name)), bounds_(bounds), tabOrder_(tabOrder) {
    if (parent_) {
        parent_->AddChild(this);
    }
}

Control::~Control() {
    // Comes first, because destroying the window sends messages, and the derived part of the
    // object is already gone.
    Unsubclass();
    if (handle_) {
        ::RemovePropA(H(handle_), SelfProperty);
        ::RemovePropA(H(handle_), NameProperty);
        // A window without a parent was adopted, not made here, so it is not destroyed here.
        if (parent_) {
            ::DestroyWindow(H(handle_));
        }
    }
    // Global atoms are counted and outlive the process, so each one added in Adopt needs its own
    // delete.
    if (nameAtom_) {
        ::GlobalDeleteAtom(nameAtom_);
    }
    if (parent_) {
        parent_->RemoveChild(this);
    }
}

// Called from the destructor and on WM_NCDESTROY, whichever comes first; the flag makes the second
// call do nothing.
void Control::Unsubclass() {
    if (subclassed_ && handle_) {
        ::RemoveWindowSubclass(H(handle_), ControlWindow::Subclass, SubclassId);
        subclassed_ = false;
    }
}

void Control::RemoveChild(Control* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// The topmost control must be a Form: the cast doesn't check it, and Dpi relies on the same rule.
Form& Control::OwnerForm() {
    Control* top = this;
    while (top->parent_) {
        top = top->parent_;
    }
    return static_cast<Form&>(*top);
}

int Control::Dpi() const {
    const Control* top = this;
    while (top->parent_) {
        top = top->parent_;
    }
    return static_cast<const Form*>(top)->CurrentDpi();
}

// Needs a parent whose window already exists. The bounds are in 96-DPI units, so at 144 DPI a left
// edge of 10 becomes 15.
void Control::CreateChild(const Style& style, const std::string& text) {
    const int dpi = Dpi();
    const int left = Scale(bounds_.left, dpi);
    const int top = Scale(bounds_.top, dpi);
    const int width = Scale(bounds_.width, dpi);
    const int height = Scale(bounds_.height, dpi);
    // For a child window the menu argument carries the control's identifier.
    HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId()));
    HWND parent = H(parent_->Handle());
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    const DWORD windowStyle = style.style | WS_CHILD;
    // The creating function settles the kind of window: the wide one gives a window that receives
    // its characters as UTF-16.
    HWND window = style.unicode
                      ? ::CreateWindowExW(style.exStyle, Widen(style.className).c_str(),
                                          Widen(text).c_str(), windowStyle, left, top, width,
                                          height, parent, id, instance, nullptr)
                      : ::CreateWindowExA(style.exStyle, style.className, text.c_str(), windowStyle,
                                          left, top, width, height, parent, id, instance, nullptr);
    // The base part is complete by now, so its destructor runs on this throw and takes the control
    // off the parent's list; handle_ is still null, so no window is touched.
    if (!window) {
        throw std::runtime_error("Cannot create the control " + name_);
    }
    // Before the subclass goes in, since HandleMessage and DefaultMessage use handle_.
    Adopt(window);
    subclassed_ = ::SetWindowSubclass(window, ControlWindow::Subclass, SubclassId,
                                      reinterpret_cast<DWORD_PTR>(this)) != FALSE;
    ApplyFont();
    // Marking a parent reaches only the children it has at that moment, so a control made later
    // must ask for itself.
    if (parent_->TakesDrops()) {
        ::DragAcceptFiles(window, TRUE);
    }
}

void Control::Adopt(WindowRef handle) {
    handle_ = handle;
    ::SetPropA(H(handle_), SelfProperty, this);
    // A global atom, so that a driver in another process can read the name too.
    nameAtom_ = ::GlobalAddAtomA(name_.c_str());
    ::SetPropA(H(handle_), NameProperty,
               reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(nameAtom_)));
}

std::string Control::Text() const {
    // The reported length can exceed the real one, so it only sizes the buffer, with one more for
    // the terminator; the count actually copied sets the final size.
    const int length = ::GetWindowTextLengthA(H(handle_));
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(H(handle_), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

void Control::SetText(const std::string& text) {
    // Compared whole: a field holding a letter the code page lacks differs from its ANSI
    // reading, which would otherwise look equal.
    if (WideText() != Widen(text)) {
        ::SetWindowTextA(H(handle_), text.c_str());
    }
}

std::wstring Control::WideText() const {
    const int length = ::GetWindowTextLengthW(H(handle_));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(H(handle_), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

void Control::SetText(const std::wstring& text) {
    // Setting equal text would still repaint the control and move an edit field's caret back to
    // the start.
    if (WideText() != text) {
        ::SetWindowTextW(H(handle_), text.c_str());
    }
}

// Reads the control's own style bit. IsWindowVisible would also be false whenever a parent is
// hidden, and SetVisible would then compare against the wrong state.
bool Control::Visible() const {
    return (::GetWindowLongPtrA(H(handle_), GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::SetVisible(bool visible) {
    // SW_SHOWNA shows the window without activating it.
    if (visible != Visible()) {
        ::ShowWindow(H(handle_), visible ? SW_SHOWNA : SW_HIDE);
    }
}

bool Control::Enabled() const {
    return ::IsWindowEnabled(H(handle_)) != FALSE;
}

void Control::SetEnabled(bool enabled) {
    ::EnableWindow(H(handle_), enabled ? TRUE : FALSE);
}

bool Control::Focused() const {
    return ::GetFocus() == H(handle_);
}

void Control::SetFocus() {
    ::SetFocus(H(handle_));
}

// The nearest font set on the control or its parents wins; with none set anywhere, the standard
// one applies.
const FontSpec& Control::Font() const {
    static const FontSpec standard;
    if (font_) {
        return *font_;
    }
    return parent_ ? parent_->Font() : standard;
}

void Control::SetFont(const FontSpec& font) {
    font_ = font;
    ApplyFont();
}

void Control::ApplyFont() {
    if (!handle_) {
        return;
    }
    if (font_ || !parent_) {
        const FontSpec& wanted = Font();
        fontObject_ = CreateScaledFont(wanted.face, wanted.height, wanted.bold, Dpi());
    }
    Control* owner = this;
    while (!owner->fontObject_ && owner->parent_) {
        owner = owner->parent_;
    }
    ::SendMessageA(H(handle_), WM_SETFONT, reinterpret_cast<WPARAM>(owner->fontObject_.Get()),
                   TRUE);
}

void Control::SetBackgroundColor(Color color) {
    backgroundColor_ = color;
    // Kept as a member because the answer to a colour message is a brush that Windows uses after
    // the handler has returned.
    backgroundBrush_ = CreateBrush(color);
    if (handle_) {
        ::InvalidateRect(H(handle_), nullptr, TRUE);
    }
}

void Control::SetHint(const std::string& hint) {
    OwnerForm().AddTooltip(*this, hint);
}

// Goes down the whole subtree, because a child's window takes drops whenever an ancestor accepts
// them.
void Control::AcceptDroppedFiles(bool accept) {
    acceptsDrops_ = accept;
    MarkDropWindows();
}

bool Control::TakesDrops() const {
    for (const Control* control = this; control; control = control->parent_) {
        if (control->acceptsDrops_) {
            return true;
        }
    }
    return false;
}

// Every window inside a control that accepts drops takes them itself, so that the system
// hands a drop to the window under the pointer and the routing up is ours alone.
void Control::MarkDropWindows() {
    ::DragAcceptFiles(H(handle_), TakesDrops() ? TRUE : FALSE);
    // Each child decides again for itself: one that accepts files on its own stays marked after
    // this control stops accepting.
    for (Control* child : children_) {
        child->MarkDropWindows();
    }
}

// Enabled reports a window's own state only, so a disabled parent has to be looked for separately.
bool Control::EnabledWithParents() const {
    for (const Control* control = this; control; control = control->parent_) {
        if (!control->Enabled()) {
            return false;
        }
    }
    return true;
}

void Control::ReceiveDrop(void* drop) {
    // Released on every way out, a throwing handler's included.
    const OwnedDrop owned(static_cast<HDROP>(drop));
    Control* receiver = this;
    while (receiver && !receiver->acceptsDrops_) {
        receiver = receiver->parent_;
    }
    // A disabled receiver ends the search: the drop is discarded, not offered further up. A
    // disabled child below the receiver doesn't block it.
    if (!receiver || !receiver->EnabledWithParents()) {
        return;
    }
    const std::vector<std::wstring> paths = DroppedPaths(owned.Get());
    Raise(receiver->OnDropFiles, paths);
}

void Control::SetBounds(const Rect& bounds) {
    bounds_ = bounds;
    ApplyDpi();
}

void Control::ApplyDpi() {
    const int dpi = Dpi();
    // The topmost window is not moved here; only its font and its children are redone.
    if (parent_) {
        ::SetWindowPos(H(handle_), nullptr, Scale(bounds_.left, dpi), Scale(bounds_.top, dpi),
                       Scale(bounds_.width, dpi), Scale(bounds_.height, dpi),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Before the children, since a child without a font of its own borrows this control's new font
    // object.
    ApplyFont();
    for (Control* child : children_) {
        child->ApplyDpi();
    }
}

// The dialog manager tabs through siblings in z-order, so each window is placed right behind the
// one before it. The stable sort keeps creation order among equal numbers: controls created with
// tab orders 2, 1, 1 are visited second, third, first.
void Control::ApplyTabOrder() {
    // A sorted copy; children_ itself stays in creation order.
    std::vector<Control*> ordered = children_;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Control* a, const Control* b) {
        return a->tabOrder_ < b->tabOrder_;
    });
    HWND previous = HWND_TOP;
    bool previousIsRadio = false;
    for (Control* child : ordered) {
        HWND window = H(child->handle_);
        ::SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // A radio button continues the group of the radio button before it.
        char className[16] = {};
        ::GetClassNameA(window, className, static_cast<int>(std::size(className)));
        const LONG_PTR style = ::GetWindowLongPtrA(window, GWL_STYLE);
        // The low style bits hold a type number, not flags, so they are masked and compared whole.
        const bool isRadio =
            lstrcmpiA(className, "Button") == 0 && (style & BS_TYPEMASK) == BS_RADIOBUTTON;
        // Arrow keys move within a group, which runs up to the next WS_GROUP. For radio, radio,
        // edit the bit is set, cleared and set: the two radio buttons share a group and the edit
        // field closes it.
        const LONG_PTR grouped =
            (isRadio && previousIsRadio) ? (style & ~WS_GROUP) : (style | WS_GROUP);
        ::SetWindowLongPtrA(window, GWL_STYLE, grouped);
        previousIsRadio = isRadio;
        previous = window;
        child->ApplyTabOrder();
    }
}

// Returns null when neither the control nor a parent has a background colour; callers then use the
// button face.
const Control* Control::WithBackground() const {
    const Control* control = this;
    while (control && !control->backgroundColor_) {
        control = control->parent_;
    }
    return control;
}

void* Control::BackgroundBrush() const {
    const Control* colored = WithBackground();
    // The system colour brush belongs to Windows and must not be deleted, so it is never put in a
    // BrushOwner.
    return colored ? colored->backgroundBrush_.Get() : ::GetSysColorBrush(COLOR_BTNFACE);
}

// Text colour is the control's own or the system's, whereas the background is inherited from the
// parents.
std::intptr_t Control::ControlColor(void* dc) {
    HDC hdc = static_cast<HDC>(dc);
    ::SetTextColor(hdc, textColor_ ? *textColor_ : ::GetSysColor(COLOR_BTNTEXT));
    const Control* colored = WithBackground();
    ::SetBkColor(hdc, colored ? *colored->backgroundColor_ : ::GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<std::intptr_t>(BackgroundBrush());
}

// A shape set for the whole screen overrides the control's own. When both are Default, false
// leaves the choice to the window's own procedure.
bool Control::ApplyCursor() {
    Cursor shape = Screen::CursorShape();
    if (shape == Cursor::Default) {
        shape = cursor_;
    }
    if (shape == Cursor::Default) {
        return false;
    }
    ::SetCursor(static_cast<HCURSOR>(Screen::CursorHandle(shape)));
    return true;
}

// Skips HandleMessage and goes on to the next procedure. DefSubclassProc works only inside a
// subclass procedure, so call this only while handling a message.
std::intptr_t Control::DefaultMessage(unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    return ::DefSubclassProc(H(handle_), message, wParam, lParam);
}

bool Control::HandleKeyPress(const KeyPressEvent& event, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam, std::intptr_t& result) {
    if (message != WM_CHAR || !event) {
        return false;
    }
    // Controls with a key-press event are Unicode windows: the character arrives as UTF-16,
    // whole, whatever the code page (65001 too) would make of it.
    const auto pressed = static_cast<wchar_t>(wParam);
    wchar_t key = pressed;
    // The handler gets key by reference. If it turns a comma into a point, the point is what goes
    // on to the window; if it throws, the error is reported and key goes on as it stands.
    Raise(event, key);
    if (key == 0) {
        result = 0;
    } else {
        result = DefaultMessage(message, key == pressed ? wParam : key, lParam);
    }
    return true;
}

bool Control::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                            std::intptr_t& result) {
    switch (message) {
    case WM_COMMAND:
        if (Control* sender = ControlWindow::From(reinterpret_cast<HWND>(lParam))) {
            const unsigned code = HIWORD(wParam);
            Application::Instance().Guard([&] { sender->HandleNotification(code); });
            result = 0;
            return true;
        }
        return false;
    case WM_NOTIFY:
        if (Control* sender =
                lParam ? ControlWindow::From(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom)
                       : nullptr) {
            return sender->HandleNotify(lParam, result);
        }
        return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (Control* sender = ControlWindow::From(reinterpret_cast<HWND>(lParam));
            sender && message != WM_CTLCOLOREDIT && message != WM_CTLCOLORLISTBOX) {
            result = sender->ControlColor(reinterpret_cast<void*>(wParam));
            return true;
        }
        return false;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == H(handle_) && LOWORD(lParam) == HTCLIENT &&
            ApplyCursor()) {
            result = TRUE;
            return true;
        }
        return false;
    case WM_KILLFOCUS: {
        // Focus that moves to another window of the same form is an exit; a message box
        // or another program taking the focus is not.
        HWND next = reinterpret_cast<HWND>(wParam);
        if (next && ::GetAncestor(next, GA_ROOT) == ::GetAncestor(H(handle_), GA_ROOT)) {
            Application::Instance().Guard([&] { FocusMovedAway(); });
        }
        return false;
    }
    case WM_GETOBJECT:
        if (accessibleName_ && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
            result = AnswerAccessibleObject(handle_, *accessibleName_, wParam);
            return result != 0;
        }
        return false;
    case WM_DROPFILES:
        ReceiveDrop(reinterpret_cast<void*>(wParam));
        result = 0;
        return true;
    case WM_NCDESTROY:
        Unsubclass();
        return false;
    default:
        return false;
    }
}

} // namespace kvb::gui
