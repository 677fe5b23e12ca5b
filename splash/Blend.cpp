/*
 * Mixes one bitmap into another in place and lists the percentages of a fade; a second blend into
 * the same target starts from the first one's result.
 */
#include "splash/Blend.h"

#include <stdexcept>

namespace kvb {

void BlendBitmaps(Pixels24& target, const Pixels24& source, int weight) {
    if (weight < 0 || weight > 100) {
        throw std::invalid_argument("A blend weight lies between 0 and 100");
    }
    if (target.width < source.width || target.height < source.height) {
        throw std::invalid_argument("The blend target is smaller than its source");
    }
    const int keep = 100 - weight;
    const int rowBytes = source.width * 3;
    for (int y = 0; y < source.height; ++y) {
        // Row y counted from the top, while the rows are stored bottom-up.
        std::uint8_t* to = target.Row(target.height - 1 - y);
        const std::uint8_t* from = source.Row(source.height - 1 - y);
        for (int i = 0; i < rowBytes; ++i) {
            // The weights add up to 100, so the sum fits a byte; white on white at 50 gives 127 +
            // 127 = 254.
            to[i] = static_cast<std::uint8_t>(to[i] * keep / 100 + from[i] * weight / 100);
        }
    }
}

std::vector<std::uint8_t> FadePercents(int steps) {
    std::vector<std::uint8_t> percents;
    std::uint8_t previous = 0;
    for (int i = 1; i <= steps; ++i) {
        const auto percent = static_cast<std::uint8_t>(i * 100 / steps);
        // With 200 steps, i = 1 gives 0 and is dropped, while 2 and 3 both give 1, kept once.
        if (percent != previous) {
            percents.push_back(percent);
            previous = percent;
        }
    }
    return percents;
}

} // namespace kvb
