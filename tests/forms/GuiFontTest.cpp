// The faces the forms draw in: an outline face that grows with the DPI, never a bitmap one,
// and never the font mapper's guess for a face the system lacks.
#include "gui/Gdi.h"
#include "host/Handles.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace kvb::test {
namespace {

std::wstring MessageFontFace() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    EXPECT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    return metrics.lfMessageFont.lfFaceName;
}

TEST(ScalableFace, IsTheFaceAskedForOnlyWhereTheSystemHasItInOutline) {
    const std::wstring messageFace = MessageFontFace();
    const struct {
        const char* face;
        std::wstring expected;
    } cases[] = {
        {"Tahoma", L"Tahoma"},                 // an outline face Windows and Wine ship
        {"MS Sans Serif", messageFace},        // a bitmap face: sizes for 96 and 120 DPI only
        {"No Face Of This Name", messageFace}, // the mapper would pick a face of other widths
    };
    for (const auto& row : cases) {
        EXPECT_EQ(gui::ScalableFace(row.face), row.expected) << row.face;
    }
}

// The character height of a font as the screen draws it: the cell less its internal leading.
int CharacterHeight(const gui::FontOwner& font) {
    WindowDC screen(nullptr);
    SelectedObject selected(screen.Get(), static_cast<HFONT>(font.Get()));
    TEXTMETRICW metrics = {};
    EXPECT_TRUE(::GetTextMetricsW(screen.Get(), &metrics));
    return metrics.tmHeight - metrics.tmInternalLeading;
}

TEST(ScalableFace, TheFormsFontsAreTwiceAsHighAt192Dpi) {
    const struct {
        int height;
        bool bold;
    } fonts[] = {{11, false}, {13, true}, {16, false}, {16, true}}; // the forms' fonts
    for (const auto& font : fonts) {
        const int at96 =
            CharacterHeight(gui::CreateScaledFont(gui::StandardFace, font.height, font.bold, 96));
        const int at192 =
            CharacterHeight(gui::CreateScaledFont(gui::StandardFace, font.height, font.bold, 192));
        EXPECT_NEAR(double(at192) / at96, 2.0, 0.16)
            << font.height << (font.bold ? " bold: " : ": ") << at96 << " px at 96 DPI, " << at192
            << " at 192";
    }
}

} // namespace
} // namespace kvb::test
