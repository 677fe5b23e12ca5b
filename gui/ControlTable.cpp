#include "gui/ControlTable.h"

#include "gui/Button.h"
#include "gui/Edit.h"
#include "gui/GroupBox.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "gui/ListBox.h"
#include "gui/Memo.h"
#include "gui/RadioButton.h"

#include <vector>

namespace kvb::gui {

namespace {

// Always gives at least one line: empty text yields one empty line, and a break at the end yields
// a last empty one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

Control& Make(Form& form, Control& parent, const ControlSpec& row) {
    const std::string text = row.text ? row.text : "";
    switch (row.kind) {
    case ControlKind::GroupBox:
        return form.Add<GroupBox>(parent, row.name, row.bounds, row.tabOrder, text);
    case ControlKind::Edit:
        return form.Add<Edit>(parent, row.name, row.bounds, row.tabOrder);
    case ControlKind::Button:
        return form.Add<Button>(parent, row.name, row.bounds, row.tabOrder, text);
    case ControlKind::RadioButton:
        return form.Add<RadioButton>(parent, row.name, row.bounds, row.tabOrder, text);
    case ControlKind::ListBox:
        return form.Add<ListBox>(parent, row.name, row.bounds, row.tabOrder, row.itemHeight);
    case ControlKind::Label:
        return form.Add<Label>(parent, row.name, row.bounds, text, row.wordWrap, row.link);
    case ControlKind::Image:
        return form.Add<Image>(parent, row.name, row.bounds);
    case ControlKind::Memo:
        return form.Add<Memo>(parent, row.name, row.bounds, SplitLines(text));
    }
    throw std::logic_error("Unknown control kind");
}

} // namespace

ControlSet BuildControls(Form& form, std::span<const ControlSpec> table) {
    ControlSet set;
    for (const ControlSpec& row : table) {
        // A row without a parent name sits on the form itself. A misspelled name fails just like
        // one that comes later.
        Control* parent = row.parent ? set.Find(row.parent) : &form;
        if (!parent) {
            throw std::logic_error(std::string("The parent of ") + row.name + " comes later");
        }
        Control& control = Make(form, *parent, row);
        // Without a font in its row the control keeps the one inherited from its parents.
        if (row.font) {
            control.SetFont(*row.font);
        }
        if (row.textColor) {
            control.SetTextColor(*row.textColor);
        }
        // After font and colour, so that a control shown here already has them.
        control.SetVisible(row.visible);
        set.Insert(control);
    }
    return set;
}

void NameControls(const ControlSet& controls, std::span<const AccessibleNameSpec> names) {
    for (const AccessibleNameSpec& row : names) {
        Control* control = controls.Find(row.control);
        if (!control) {
            throw std::logic_error(std::string("No control ") + row.control + " to name");
        }
        control->SetAccessibleName({row.name ? row.name : control->WideText(), row.role});
    }
}

} // namespace kvb::gui
