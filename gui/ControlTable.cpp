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

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

Control& Make(Form& form, Control& parent, const ControlSpec& spec) {
    const std::string text = spec.text ? spec.text : "";
    switch (spec.kind) {
    case ControlKind::GroupBox:
        return form.Add<GroupBox>(parent, spec.name, spec.bounds, spec.tabOrder, text);
    case ControlKind::Edit:
        return form.Add<Edit>(parent, spec.name, spec.bounds, spec.tabOrder);
    case ControlKind::Button:
        return form.Add<Button>(parent, spec.name, spec.bounds, spec.tabOrder, text);
    case ControlKind::RadioButton:
        return form.Add<RadioButton>(parent, spec.name, spec.bounds, spec.tabOrder, text);
    case ControlKind::ListBox:
        return form.Add<ListBox>(parent, spec.name, spec.bounds, spec.tabOrder, spec.itemHeight);
    case ControlKind::Label:
        return form.Add<Label>(parent, spec.name, spec.bounds, text, spec.wordWrap);
    case ControlKind::Image:
        return form.Add<Image>(parent, spec.name, spec.bounds);
    case ControlKind::Memo:
        return form.Add<Memo>(parent, spec.name, spec.bounds, SplitLines(text));
    }
    throw std::logic_error("Unknown control kind");
}

} // namespace

ControlSet BuildControls(Form& form, std::span<const ControlSpec> table) {
    ControlSet set;
    for (const ControlSpec& spec : table) {
        Control* parent = spec.parent ? set.Find(spec.parent) : &form;
        if (!parent) {
            throw std::logic_error(std::string("The parent of ") + spec.name + " comes later");
        }
        Control& control = Make(form, *parent, spec);
        if (spec.font) {
            control.SetFont(*spec.font);
        }
        if (spec.textColor) {
            control.SetTextColor(*spec.textColor);
        }
        control.SetVisible(spec.visible);
        set.Insert(control);
    }
    return set;
}

} // namespace kvb::gui
