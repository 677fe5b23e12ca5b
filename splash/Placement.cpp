#include "splash/Placement.h"

#include <cmath>

namespace kvb {

namespace {

// Spelled out rather than left to the floating-point environment's rounding mode.
int RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    const int whole = static_cast<int>(below);
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) {
        return whole + 1;
    }
    return whole;
}

int Centered(int screen, int window) {
    return RoundHalfToEven(screen / 2.0 - window / 2.0);
}

} // namespace

ScreenOrigin CenteredOrigin(gui::Size screen, gui::Size window) {
    return {Centered(screen.width, window.width), Centered(screen.height, window.height)};
}

} // namespace kvb
