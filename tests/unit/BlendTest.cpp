/*
 * Checks blending, fade steps and splash placement against tables of hand-worked results. Each
 * table runs inside one test, with a trace per row so that a failure tells which case broke. The
 * blend tests build their pictures with Filled and compare pixels through PixelAt, while padding
 * and untouched bytes are checked directly in the buffer.
 */
#include "splash/Blend.h"
#include "splash/Placement.h"
#include "tests/support/PixelAccess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace kvb {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in kvb itself and not in
// the unnamed namespace below.
void PrintTo(const ScreenOrigin& origin, std::ostream* out) {
    *out << "(" << origin.left << ", " << origin.top << ")";
}

namespace {

// Every pixel one colour; the row padding is filled with a marker so that writes to it show.
constexpr std::uint8_t PaddingMarker = 0xA5;

// The marker goes over the whole buffer first and the pixels are written on top, which leaves it
// only in the padding. The other order would wipe out the colours.
Pixels24 Filled(int width, int height, Pixel value) {
    Pixels24 picture;
    picture.Resize(width, height);
    picture.bytes.assign(picture.bytes.size(), PaddingMarker);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            SetPixel(picture, x, y, value);
        }
    }
    return picture;
}

// The weight is the source's share in percent; the target keeps the rest.
struct BlendCase {
    const char* name;
    Pixel target;
    Pixel source;
    int weight;
    Pixel expected;
};

// In the white row each channel is 255*50/100 + 255*50/100 = 127 + 127 = 254, so even two equal
// colours can come out darker.
const BlendCase blendCases[] = {
    {"FullWeightGivesTheSource", {10, 200, 255}, {250, 0, 99}, 100, {250, 0, 99}},
    {"NoWeightLeavesTheTarget", {10, 200, 255}, {250, 0, 99}, 0, {10, 200, 255}},
    {"WhiteOverWhiteAtHalfLosesOne", {255, 255, 255}, {255, 255, 255}, 50, {254, 254, 254}},
    // 10*70/100 + 250*30/100 = 7 + 75; 200*70/100 + 0; 255*70/100 + 99*30/100 = 178 + 29.
    {"MixedPixelKeepsEachChannelApart", {10, 200, 255}, {250, 0, 99}, 30, {82, 140, 207}},
    // 1*50/100 + 1*50/100 = 0 + 0, where one division of the sum would give 1.
    {"EachQuotientIsTruncatedOnItsOwn", {1, 1, 1}, {1, 1, 1}, 50, {0, 0, 0}},
};

TEST(BlendBitmaps, MixesEveryPixelByTheSourceWeight) {
    for (const BlendCase& c : blendCases) {
        SCOPED_TRACE(c.name);
        // Three pixels a row: nine bytes and three of padding.
        Pixels24 target = Filled(3, 2, c.target);
        const Pixels24 source = Filled(3, 2, c.source);
        BlendBitmaps(target, source, c.weight);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(PixelAt(target, x, y), c.expected) << "at " << x << "," << y;
            }
            // Bytes 9 to 11 are the padding of a row; the first and the last of them are checked.
            EXPECT_EQ(target.Row(y)[9], PaddingMarker);
            EXPECT_EQ(target.Row(y)[11], PaddingMarker);
        }
    }
}

// Rows are stored bottom-up, so the top line of the two-row target is Row(1) while that of the
// one-row source is Row(0). Pairing equal row numbers would therefore paint the bottom line, which
// the final loop would catch. Full weight makes covered pixels equal the source exactly.
TEST(BlendBitmaps, CoversOnlyTheSourcesAreaFromTheTopLeft) {
    const Pixel before{1, 2, 3};
    Pixels24 target = Filled(3, 2, before);
    const Pixels24 source = Filled(2, 1, {40, 50, 60});
    BlendBitmaps(target, source, 100);

    EXPECT_EQ(PixelAt(target, 0, 0), (Pixel{40, 50, 60}));
    EXPECT_EQ(PixelAt(target, 1, 0), (Pixel{40, 50, 60}));
    EXPECT_EQ(PixelAt(target, 2, 0), before);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(PixelAt(target, x, 1), before) << "bottom row, x " << x;
    }
}

// Each case breaks a single condition and keeps the others valid, so a missing check cannot hide
// behind another. The weights -1 and 101 lie just outside the accepted range.
TEST(BlendBitmaps, RefusesWhatWouldRunOffTheTargetOrOutOfRange) {
    const struct {
        const char* name;
        gui::Size target;
        gui::Size source;
        int weight;
    } cases[] = {
        {"NarrowerTarget", {2, 2}, {3, 2}, 50},
        {"ShorterTarget", {3, 1}, {3, 2}, 50},
        {"NegativeWeight", {3, 2}, {3, 2}, -1},
        {"WeightAboveAHundred", {3, 2}, {3, 2}, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels24 target = Filled(c.target.width, c.target.height, {9, 9, 9});
        const Pixels24 source = Filled(c.source.width, c.source.height, {200, 200, 200});
        // Copied before the call, to show that the refusal comes before any byte is written,
        // padding included.
        const std::vector<std::uint8_t> untouched = target.bytes;
        EXPECT_THROW(BlendBitmaps(target, source, c.weight), std::invalid_argument);
        EXPECT_EQ(target.bytes, untouched);
    }
}

std::vector<std::uint8_t> OneToAHundred() {
    std::vector<std::uint8_t> percents(100);
    std::iota(percents.begin(), percents.end(), std::uint8_t{1});
    return percents;
}

// The expected values are step * 100 / steps, rounded down: three steps give 33, 66 and 100. With
// 200 steps, step 1 gives 0, and steps 2 and 3 both give 1, which is kept once. Zero steps must
// give an empty list rather than a division by zero.
TEST(FadePercents, DrawsEachPercentageOnceWhateverTheSteps) {
    const struct {
        int steps;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {100, OneToAHundred()},
        // Twice as many steps: the repeated percentages (and the 0 of step 1) are skipped.
        {200, OneToAHundred()},
        {3, {33, 66, 100}},
        {7, {14, 28, 42, 57, 71, 85, 100}},
        {1, {100}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(FadePercents(c.steps), c.expected);
    }
}

// The rows together rule out simpler rounding. Plain integer division would turn (803 - 400) / 2 =
// 201.5 into 201 and -1.5 into -1, while rounding halves up would turn 200.5 into 201. Width and
// height are varied separately, so each axis is tested on its own.
TEST(SplashPlacement, CentresWithHalvesRoundedToEven) {
    const struct {
        gui::Size screen;
        gui::Size window;
        ScreenOrigin expected;
    } cases[] = {
        {{800, 600}, {400, 100}, {200, 250}},
        {{799, 600}, {400, 100}, {200, 250}}, // 199.5 -> 200
        {{801, 600}, {400, 100}, {200, 250}}, // 200.5 -> 200
        {{803, 600}, {400, 100}, {202, 250}}, // 201.5 -> 202
        {{800, 601}, {400, 100}, {200, 250}}, // 250.5 -> 250
        {{800, 603}, {400, 100}, {200, 252}}, // 251.5 -> 252
        {{1024, 768}, {600, 150}, {212, 309}},
        // A screen smaller than the window: the halves still go to the even side of zero.
        {{399, 99}, {400, 100}, {0, 0}},   // -0.5 -> 0
        {{397, 97}, {400, 100}, {-2, -2}}, // -1.5 -> -2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        EXPECT_EQ(CenteredOrigin(c.screen, c.window), c.expected);
    }
}

} // namespace
} // namespace kvb
