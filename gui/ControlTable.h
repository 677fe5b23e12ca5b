#pragma once
// A form's controls described as data, and the builder that makes them.
#include "gui/Control.h"
#include "gui/Form.h"

#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace kvb::gui {

enum class ControlKind { GroupBox, Edit, Button, RadioButton, ListBox, Label, Image, Memo };

struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* parent; // nullptr: the form itself
    Rect bounds;        // 96-DPI pixels in the parent's client area
    const char* text;   // caption; a memo's lines are separated by '\n'
    bool visible = true;
    int tabOrder = 0; // among the siblings
    std::optional<FontSpec> font = std::nullopt;
    std::optional<Color> textColor = std::nullopt;
    int itemHeight = 13;   // list boxes only
    bool wordWrap = false; // labels only: otherwise one centred line
    bool link = false;     // labels only: a Tab stop that Enter and Space click
};

// What a screen reader calls a control.
struct AccessibleNameSpec {
    const char* control;
    const wchar_t* name; // nullptr: the control's own text
    AccessibleRole role = AccessibleRole::Standard;
};

// The controls a table made, by name.
class ControlSet {
public:
    template <typename T> T& Get(const std::string& name) const {
        auto found = controls_.find(name);
        T* control = found == controls_.end() ? nullptr : dynamic_cast<T*>(found->second);
        if (!control) {
            throw std::logic_error("No control " + name + " of that kind");
        }
        return *control;
    }
    Control* Find(const std::string& name) const {
        auto found = controls_.find(name);
        return found == controls_.end() ? nullptr : found->second;
    }
    void Insert(Control& control) { controls_[control.Name()] = &control; }

private:
    std::map<std::string, Control*> controls_;
};

// Parents come before their children in the table.
ControlSet BuildControls(Form& form, std::span<const ControlSpec> table);
void NameControls(const ControlSet& controls, std::span<const AccessibleNameSpec> names);

} // namespace kvb::gui
