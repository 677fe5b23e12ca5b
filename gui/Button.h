#pragma once
#include "gui/Control.h"

namespace kvb::gui {

// A push button. A caption of three dots, the mark of a button that opens a picker, is drawn as
// dots of the DPI's size: a font's full stops are rounded to whole pixels (2 at 96 DPI, 3 at
// 192) and would not keep their size to the button.
class Button : public Control {
public:
    Button(Control& parent, std::string name, Rect bounds, int tabOrder,
           const std::string& caption);
    Event OnClick;
    void Click(); // what a press does: raises OnClick

protected:
    void HandleNotification(unsigned code) override;
    bool HandleNotify(std::intptr_t header, std::intptr_t& result) override;

private:
    void DrawDots(void* dc, const void* bounds, unsigned state) const;
};

} // namespace kvb::gui
