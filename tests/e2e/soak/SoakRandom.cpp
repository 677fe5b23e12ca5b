/*
 * Builds a random text from one draw, which seeds a generator of its own, so texts of any length
 * take nothing from the sequence that feeds the events.
 */
#include "tests/e2e/soak/SoakRandom.h"

#include <string_view>

namespace kvb::e2e::soak {

std::string RandomText(std::uint32_t draw) {
    static constexpr std::string_view First =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr std::string_view Others = "aeiouxyzKVB0123 &()^|<>%\\!;,'\"=+-_[]{}#$@~`";
    std::mt19937 engine(draw);
    const auto pick = [&engine](std::string_view from) {
        return from[Below(static_cast<std::uint32_t>(engine()),
                          static_cast<std::uint32_t>(from.size()))];
    };
    std::string text(1, pick(First));
    // Below gives 0 to 11, so the text has 1 to 12 characters.
    for (std::uint32_t more = Below(static_cast<std::uint32_t>(engine()), 12); more > 0; --more) {
        text += pick(Others);
    }
    return text;
}

} // namespace kvb::e2e::soak
