#pragma once
// Wine's own copy of the screen: what its windows have drawn, whatever the X display made of it.
#include <string>

namespace kvb::e2e {

// The whole screen as the bytes of a 24-bit BMP file; throws std::runtime_error.
std::string ScreenAsBmp();

} // namespace kvb::e2e
