#pragma once
#include "gui/Control.h"
#include "host/HostTypes.h"

namespace kvb::gui {

// A picture of 24-bit pixels drawn over the whole control, stretched to fit.
class Image : public Control {
public:
    Image(Control& parent, std::string name, Rect bounds);
    Event OnClick;

    const Pixels24& Picture() const { return picture_; }
    void SetPicture(Pixels24 picture);
    // Draws the picture now rather than at the next paint.
    void Repaint();

protected:
    void HandleNotification(unsigned code) override;
    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                       std::intptr_t& result) override;

private:
    Pixels24 picture_;
};

} // namespace kvb::gui
