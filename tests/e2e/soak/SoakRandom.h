#pragma once
// The soak's random numbers: std::mt19937, whose sequence the C++ standard fixes for a seed,
// mapped to ranges here, since the library's distributions differ between implementations.
#include <cstdint>
#include <random>
#include <string>

namespace kvb::e2e::soak {

// The numbers one event may use. Every event takes all of them, whatever it turns out to be,
// so each event of a replay gets the same numbers even where a run took longer and the form
// was in another state.
struct EventDraws {
    std::uint32_t kind;
    std::uint32_t target;
    std::uint32_t variant;
    std::uint32_t detail;
    std::uint32_t text;
};

class SoakRandom {
public:
    explicit SoakRandom(std::uint32_t seed) : engine_(seed) {}
    EventDraws Next() { return {Draw(), Draw(), Draw(), Draw(), Draw()}; }

private:
    std::uint32_t Draw() { return static_cast<std::uint32_t>(engine_()); }

    std::mt19937 engine_;
};

// A number from 0 to bound - 1 (bound > 0).
constexpr std::uint32_t Below(std::uint32_t draw, std::uint32_t bound) {
    return static_cast<std::uint32_t>((std::uint64_t{draw} * bound) >> 32);
}

// Text a user might type into a folder field: 1 to 12 characters, spaces, shell characters
// and backslashes among them. It starts with a letter or a digit and holds no ':', '.' or
// '/', so it names no drive root and no folder above KVB's own: the start button creates
// the work folder it names.
std::string RandomText(std::uint32_t draw);

} // namespace kvb::e2e::soak
