#pragma once
// The arithmetic of the splash's fade-in, free of any window.
#include "host/HostTypes.h"

#include <cstdint>
#include <vector>

namespace kvb {

// Mixes the source into the target, weight (0..100) being the source's share: every blue,
// green and red byte becomes target*(100-weight)/100 + source*weight/100, each quotient
// truncated on its own. Covers the source's width and height from the top-left corner;
// throws std::invalid_argument for a weight outside 0..100 or a target smaller than the source.
void BlendBitmaps(Pixels24& target, const Pixels24& source, int weight);

// The percentages a fade of `steps` steps draws, in order: i*100/steps for i = 1..steps,
// each value once, and never 0 (that frame would only show the screen copy).
std::vector<std::uint8_t> FadePercents(int steps);

} // namespace kvb
