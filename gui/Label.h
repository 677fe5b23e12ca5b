#pragma once
#include "gui/Control.h"

namespace kvb::gui {

// Centred static text, one line unless it wraps at words, that reports clicks and the
// pointer entering and leaving. A link is also a Tab stop, which Enter and Space click.
class Label : public Control {
public:
    Label(Control& parent, std::string name, Rect bounds, const std::string& caption, bool wordWrap,
          bool link = false);
    Event OnClick;
    Event OnMouseEnter;
    Event OnMouseLeave;

protected:
    void HandleNotification(unsigned code) override;
    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                       std::intptr_t& result) override;

private:
    bool HandleLinkKeys(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                        std::intptr_t& result);

    bool link_;
    bool pointerInside_ = false;
};

} // namespace kvb::gui
