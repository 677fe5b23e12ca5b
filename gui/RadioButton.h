#pragma once
#include "gui/Control.h"

namespace kvb::gui {

// Each parent is one radio group: checking a button unchecks its siblings.
class RadioButton : public Control {
public:
    RadioButton(Control& parent, std::string name, Rect bounds, int tabOrder,
                const std::string& caption);
    Event OnClick; // raised only when the button goes from unchecked to checked

    bool Checked() const;
    void SetChecked(bool checked);

protected:
    void HandleNotification(unsigned code) override;
};

} // namespace kvb::gui
