#pragma once
// Value types of the form library, free of <windows.h>.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kvb::gui {

// A rectangle in 96-DPI pixels, relative to the parent's client area.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// 0x00BBGGRR, as GDI takes it.
using Color = std::uint32_t;
constexpr Color RgbColor(int r, int g, int b) {
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
constexpr Color clWhite = RgbColor(255, 255, 255);
constexpr Color clBlue = RgbColor(0, 0, 255);

enum class Cursor { Default, Cross, HourGlass };

// The forms' face: the outline font with the metrics of the bitmap "MS Sans Serif", which has no
// true size above 120 DPI. Where the system lacks it, its message font stands in (gui/Gdi.h).
constexpr char StandardFace[] = "Microsoft Sans Serif";

// A font in 96-DPI pixels; scaled with the window's DPI.
struct FontSpec {
    std::string face = StandardFace;
    int height = 11;
    bool bold = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

using Event = std::function<void()>;
using KeyPressEvent = std::function<void(wchar_t& key)>;
using CloseQueryEvent = std::function<void(bool& canClose)>;
using DropFilesEvent = std::function<void(const std::vector<std::wstring>& paths)>;

} // namespace kvb::gui
