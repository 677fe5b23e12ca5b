#pragma once
// Where the splash goes on the screen.
#include "gui/Types.h"

namespace kvb {

struct ScreenOrigin {
    int left = 0;
    int top = 0;
    friend bool operator==(const ScreenOrigin&, const ScreenOrigin&) = default;
};

// Half the screen less half the window, on each axis, worked out in floating point and
// rounded to the nearest pixel with halves going to the even one (199.5 -> 200, 200.5 -> 200).
ScreenOrigin CenteredOrigin(gui::Size screen, gui::Size window);

} // namespace kvb
