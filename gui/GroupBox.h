#pragma once
#include "gui/Control.h"

namespace kvb::gui {

// A captioned frame; its children are placed in its client area and form one radio group.
class GroupBox : public Control {
public:
    GroupBox(Control& parent, std::string name, Rect bounds, int tabOrder,
             const std::string& caption);

protected:
    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                       std::intptr_t& result) override;
};

} // namespace kvb::gui
