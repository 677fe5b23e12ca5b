#pragma once
// Single pixels of a 24-bit picture, addressed from the top-left as the picture is seen.
#include "host/HostTypes.h"

#include <cstdint>
#include <ostream>

namespace kvb {

struct Pixel {
    int blue;
    int green;
    int red;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

inline void PrintTo(const Pixel& p, std::ostream* out) {
    *out << "(b " << p.blue << ", g " << p.green << ", r " << p.red << ")";
}

inline Pixel PixelAt(const Pixels24& picture, int x, int y) {
    const std::uint8_t* p = picture.Row(picture.height - 1 - y) + x * 3;
    return {p[0], p[1], p[2]};
}

inline void SetPixel(Pixels24& picture, int x, int y, Pixel value) {
    std::uint8_t* p = picture.Row(picture.height - 1 - y) + x * 3;
    p[0] = static_cast<std::uint8_t>(value.blue);
    p[1] = static_cast<std::uint8_t>(value.green);
    p[2] = static_cast<std::uint8_t>(value.red);
}

} // namespace kvb
