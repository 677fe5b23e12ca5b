#pragma once
#include "gui/Control.h"

namespace kvb::gui {

// Each parent is one radio group: checking a button unchecks its siblings. The group is one
// Tab stop, its checked button or else its first; the arrow keys move through it and check
// the button they reach, with the click a mouse would give.
class RadioButton : public Control {
public:
    RadioButton(Control& parent, std::string name, Rect bounds, int tabOrder,
                const std::string& caption);
    Event OnClick; // raised only when the button goes from unchecked to checked

    bool Checked() const;
    void SetChecked(bool checked);

protected:
    void HandleNotification(unsigned code) override;
    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                       std::intptr_t& result) override;

private:
    std::vector<RadioButton*> Group() const; // in Tab order, this one included
    void MoveInGroup(bool forward);
    void PlaceGroupTabStop();
};

} // namespace kvb::gui
