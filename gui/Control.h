#pragma once
// The base of every window the library makes: a named Win32 window with a 96-DPI
// rectangle, scaled by the DPI of the form it sits on.
#include "gui/Accessible.h"
#include "gui/GdiOwner.h"
#include "gui/Types.h"
#include "host/HostTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace kvb::gui {

class Form;

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    WindowRef Handle() const { return handle_; }
    Control* Parent() const { return parent_; }
    const std::vector<Control*>& Children() const { return children_; }
    Form& OwnerForm();

    // The text in the ANSI code page: a letter the code page lacks reads as its replacement.
    std::string Text() const;
    void SetText(const std::string& text); // changes only when the text differs
    // The text whole, whatever the code page holds.
    std::wstring WideText() const;
    void SetText(const std::wstring& text); // changes only when the text differs

    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    const Rect& Bounds() const { return bounds_; }
    void SetBounds(const Rect& bounds);
    int TabOrder() const { return tabOrder_; }
    bool Focused() const;
    void SetFocus();

    void SetFont(const FontSpec& font);
    const FontSpec& Font() const;
    void SetTextColor(Color color) { textColor_ = color; }
    void SetBackgroundColor(Color color);
    void SetCursor(Cursor cursor) { cursor_ = cursor; }
    void SetHint(const std::string& hint);
    // What a screen reader says of the control in place of its text.
    void SetAccessibleName(AccessibleName name) { accessibleName_ = std::move(name); }

    // Files and folders dropped from Explorer once the control accepts them: their full paths,
    // whole, in the drop's order. Not raised while the control or a parent is disabled; a drop
    // on a child that does not accept files itself goes to its nearest parent that does.
    DropFilesEvent OnDropFiles;
    void AcceptDroppedFiles(bool accept);
    bool AcceptsDroppedFiles() const { return acceptsDrops_; }
    // Whether a drop on this control reaches a handler: it or a parent accepts files.
    bool TakesDrops() const;

    int Dpi() const;

protected:
    struct Style {
        const char* className;
        unsigned long style;
        unsigned long exStyle;
        bool unicode = false; // a Unicode window holds any text typed or pasted into it
    };
    Control(Control* parent, std::string name, Rect bounds, int tabOrder);

    // Creates the child window and subclasses it; called by each control's constructor.
    void CreateChild(const Style& style, const std::string& text);
    // Adopts a window made elsewhere (the top-level window of a form).
    void Adopt(WindowRef handle);

    // Window messages reach here first; return true when handled.
    virtual bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                               std::intptr_t& result);
    // WM_COMMAND notifications the parent hands back to the control that sent them.
    virtual void HandleNotification(unsigned /*code*/) {}
    // WM_NOTIFY the parent hands back likewise (a NMHDR*); true when handled.
    virtual bool HandleNotify(std::intptr_t /*header*/, std::intptr_t& /*result*/) { return false; }
    // The focus moved from this control to another one of the same form.
    virtual void FocusMovedAway() {}

    // Called after the DPI changed: fonts and rectangles again.
    virtual void ApplyDpi();
    void ApplyTabOrder();

    void AddChild(Control* child) { children_.push_back(child); }
    void RemoveChild(Control* child);

    // The brush behind this control: its own colour, an ancestor's, or the button face (an HBRUSH).
    void* BackgroundBrush() const;

    std::intptr_t DefaultMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    // WM_CHAR of a Unicode window through a key-press event, which sees the character whole
    // and may swallow it by setting it to 0 or change it.
    bool HandleKeyPress(const KeyPressEvent& event, unsigned message, std::uintptr_t wParam,
                        std::intptr_t lParam, std::intptr_t& result);

private:
    friend class Form;
    friend struct ControlWindow;

    void ApplyFont();
    const Control* WithBackground() const;
    std::intptr_t ControlColor(void* dc);
    bool ApplyCursor();
    bool EnabledWithParents() const;
    void ReceiveDrop(void* drop);
    void MarkDropWindows();
    void Unsubclass();

    Control* parent_;
    std::string name_;
    Rect bounds_;
    int tabOrder_;
    WindowRef handle_ = nullptr;
    bool subclassed_ = false;
    std::vector<Control*> children_;
    std::optional<FontSpec> font_;
    FontOwner fontObject_;
    std::optional<Color> textColor_;
    std::optional<Color> backgroundColor_;
    BrushOwner backgroundBrush_;
    Cursor cursor_ = Cursor::Default;
    bool acceptsDrops_ = false;
    std::uint16_t nameAtom_ = 0;
    std::optional<AccessibleName> accessibleName_;
};

} // namespace kvb::gui
