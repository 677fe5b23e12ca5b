#pragma once
#include "gui/Control.h"

namespace kvb::gui {

class Button : public Control {
public:
    Button(Control& parent, std::string name, Rect bounds, int tabOrder,
           const std::string& caption);
    Event OnClick;
    void Click(); // what a press does: raises OnClick

protected:
    void HandleNotification(unsigned code) override;
};

} // namespace kvb::gui
