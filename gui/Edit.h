#pragma once
#include "gui/Control.h"

namespace kvb::gui {

// A one-line field; a Unicode window, so that it holds any text (read it with WideText). Its line
// stands in the middle of the field at every DPI: the system puts it at the top, and the border,
// which does not grow with the DPI, leaves more room below it the larger the DPI.
class Edit : public Control {
public:
    Edit(Control& parent, std::string name, Rect bounds, int tabOrder);
    Event OnChange; // every change of the text, typed or set
    Event OnEnter;  // the field got the focus
    Event OnExit;   // the focus moved to another control of the form
    KeyPressEvent OnKeyPress;

protected:
    void HandleNotification(unsigned code) override;
    void FocusMovedAway() override;
    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                       std::intptr_t& result) override;

private:
    struct LineBand {
        int top = 0;
        int bottom = 0;
    };
    LineBand CapitalsBand() const;
    void PaintPadding();

    int topPadding_ = 0; // the band between the border and the client area, in pixels
};

} // namespace kvb::gui
