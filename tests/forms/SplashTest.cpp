#include "splash/TFrmSplash.h"

#include "gui/Picture.h"
#include "gui/Screen.h"
#include "splash/Placement.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/support/PixelAccess.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvb {
namespace {

// The splash bitmap's top-left corner: the navy the background gradient starts from.
constexpr Pixel SplashCorner{48, 20, 11};
// What the pretended screen shows beneath the splash.
constexpr Pixel Beneath{200, 100, 250};

// Screen copies are one known colour unless a test paints a pattern, and pauses are only
// counted, so a fade and its hold run at once; a test can act at a chosen pause.
class SplashHost : public test::RecordingHost {
public:
    bool CaptureScreen(int left, int top, int width, int height, Pixels24& into) override {
        captures.push_back({left, top, width, height});
        if (onCapture) {
            onCapture();
        }
        into.Resize(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                SetPixel(into, x, y, beneath(x, y));
            }
        }
        return captureSucceeds;
    }
    void Sleep(unsigned milliseconds) override {
        sleeps.push_back(milliseconds);
        if (onSleep) {
            onSleep(sleeps.size());
        }
    }

    bool captureSucceeds = true;
    // What the screen shows at x, y of the copied rectangle.
    std::function<Pixel(int x, int y)> beneath = [](int, int) { return Beneath; };
    std::function<void()> onCapture;
    std::function<void(std::size_t count)> onSleep;
    std::vector<gui::Rect> captures;
    std::vector<unsigned> sleeps;
};

// A splash as start-up makes it: outside CreateForm, so it never becomes the main form.
struct SplashRig {
    SplashRig() : splash(host) { splash.Loaded(); }
    HWND Window() const { return static_cast<HWND>(splash.Handle()); }
    void PostClose() { ::PostMessageA(static_cast<HWND>(splash.Handle()), WM_CLOSE, 0, 0); }

    SplashHost host;
    TFrmSplash splash;
};

class Splash : public testing::Test, public SplashRig {
protected:
    void SetUp() override { test::ResetTestHost(); }
    void TearDown() override {
        gui::Screen::SetCursorShape(gui::Cursor::Default);
        // The application reports errors escaping an event handler to its own host.
        EXPECT_EQ(test::TestHost().messages, std::vector<std::string>{}) << "errors were reported";
    }
};

std::vector<int> OneToAHundred() {
    std::vector<int> percents(100);
    std::iota(percents.begin(), percents.end(), 1);
    return percents;
}

int Scaled(int value, int dpi) {
    return ::MulDiv(value, dpi, 96);
}

TEST_F(Splash, IsABorderlessTopmostWindowWithItsPictureHidden) {
    HWND window = static_cast<HWND>(splash.Handle());
    EXPECT_EQ(splash.Name(), "FrmSplash");
    EXPECT_EQ(::GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_NE(::GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(splash.ClientSize(), (gui::Size{400, 100}));
    // Never painted: no background is erased.
    const HDC dc = ::GetDC(window);
    EXPECT_EQ(::SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
    ::ReleaseDC(window, dc);

    EXPECT_EQ(splash.Splashimg.Name(), "Splashimg");
    EXPECT_EQ(splash.Splashimg.Bounds(), (gui::Rect{0, 0, 400, 100}));
    EXPECT_FALSE(splash.Splashimg.Visible());
}

TEST_F(Splash, PictureIsTheSplashBitmapTheRightWayUp) {
    const Pixels24& picture = splash.Splashimg.Picture();
    ASSERT_EQ(picture.width, 400);
    ASSERT_EQ(picture.height, 100);
    // The background gradient runs from navy at the top to indigo at the bottom.
    EXPECT_EQ(PixelAt(picture, 0, 0), SplashCorner);
    EXPECT_EQ(PixelAt(picture, 0, 99), (Pixel{106, 51, 35}));
}

TEST_F(Splash, PointerOverThePictureIsAnHourglass) {
    HWND image = static_cast<HWND>(splash.Splashimg.Handle());
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_TRUE(::SendMessageA(image, WM_SETCURSOR, reinterpret_cast<WPARAM>(image),
                               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_WAIT));
}

TEST_F(Splash, ShowsCentredOnTheScreenAndOnTop) {
    splash.Show();
    const gui::Rect window = splash.ScreenRect();
    const int dpi = splash.CurrentDpi();
    EXPECT_EQ(window.width, Scaled(400, dpi));
    EXPECT_EQ(window.height, Scaled(100, dpi));
    const ScreenOrigin expected = CenteredOrigin({gui::Screen::Width(), gui::Screen::Height()},
                                                 {window.width, window.height});
    EXPECT_EQ(window.left, expected.left);
    EXPECT_EQ(window.top, expected.top);
    EXPECT_NE(::GetWindowLongPtrA(static_cast<HWND>(splash.Handle()), GWL_EXSTYLE) & WS_EX_TOPMOST,
              0);
    // The picture waits for the first frame of the fade.
    EXPECT_FALSE(splash.Splashimg.Visible());
}

TEST_F(Splash, FadeCopiesTheScreenBeneathTheWindowOnce) {
    splash.FadeIn(10);
    ASSERT_EQ(host.captures.size(), 1u);
    EXPECT_EQ(host.captures[0], splash.ScreenRect());
}

// On a composed desktop a shown window that has not painted yet copies as a blank surface of
// its own, so the copy comes first, at the place the window is then shown.
TEST_F(Splash, CopiesTheScreenWhereItWillStandBeforeItShows) {
    std::vector<std::string> order;
    bool visibleAtCopy = true;
    host.onCapture = [&] {
        order.push_back("copy");
        visibleAtCopy = ::IsWindowVisible(Window()) != FALSE;
    };
    gui::Rect standsAtShow;
    splash.OnShow = [&, formShow = splash.OnShow] {
        order.push_back("show");
        standsAtShow = splash.ScreenRect();
        formShow();
    };
    splash.OnFrame = [&](int percent) {
        if (percent == 1) {
            order.push_back("first frame");
        }
    };
    splash.FadeIn(100);

    EXPECT_EQ(order, (std::vector<std::string>{"copy", "show", "first frame"}));
    EXPECT_FALSE(visibleAtCopy);
    ASSERT_EQ(host.captures.size(), 1u);
    EXPECT_EQ(host.captures[0], standsAtShow);
}

TEST_F(Splash, AShownSplashRefusesToFadeRatherThanCopyItself) {
    splash.Show();
    EXPECT_THROW(splash.FadeIn(100), std::logic_error);
    EXPECT_TRUE(host.captures.empty());
    EXPECT_EQ(splash.WorkingPictureReleases(), 0);
}

TEST_F(Splash, FirstFrameIsTheCopiedScreenWithOnePercentOfThePicture) {
    // Different in every row and column, so a copy shifted or turned over would show.
    host.beneath = [](int x, int y) {
        return Pixel{x % 256, (2 * y) % 256, (7 * x + 13 * y) % 256};
    };
    const Pixels24 original = splash.Splashimg.Picture();
    Pixels24 firstFrame;
    splash.OnFrame = [&](int percent) {
        if (percent == 1) {
            firstFrame = splash.Splashimg.Picture();
        }
    };
    splash.FadeIn(100);

    const gui::Rect window = splash.ScreenRect();
    const Pixels24 picture = gui::StretchPicture(original, window.width, window.height);
    ASSERT_EQ(firstFrame.width, window.width);
    ASSERT_EQ(firstFrame.height, window.height);
    const auto onePercent = [](int ofPicture, int ofScreen) {
        return ofPicture * 1 / 100 + ofScreen * 99 / 100;
    };
    int wrong = 0;
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            const Pixel screen = host.beneath(x, y);
            const Pixel own = PixelAt(picture, x, y);
            const Pixel expected{onePercent(own.blue, screen.blue),
                                 onePercent(own.green, screen.green),
                                 onePercent(own.red, screen.red)};
            if (PixelAt(firstFrame, x, y) != expected && wrong++ == 0) {
                ADD_FAILURE() << "first wrong pixel at x " << x << ", y " << y;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SplashFade, DrawsEachPercentageOnce) {
    const struct {
        int steps;
        std::vector<int> expected;
    } cases[] = {
        {100, OneToAHundred()},
        {200, OneToAHundred()},
        {3, {33, 66, 100}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        SplashRig rig;
        std::vector<int> frames;
        rig.splash.OnFrame = [&frames](int percent) { frames.push_back(percent); };
        rig.splash.FadeIn(c.steps);
        EXPECT_EQ(frames, c.expected);
    }
}

TEST_F(Splash, EachFrameMixesTheScreenCopyIntoTheUntouchedPicture) {
    const Pixels24 original = splash.Splashimg.Picture();
    std::vector<Pixel> corners(101);
    std::vector<bool> visible(101);
    splash.OnFrame = [&](int percent) {
        corners[percent] = PixelAt(splash.Splashimg.Picture(), 0, 0);
        visible[percent] = splash.Splashimg.Visible();
    };
    splash.FadeIn(100);

    // 1%: 48*1/100 + 200*99/100, 20*1/100 + 100*99/100, 11*1/100 + 250*99/100.
    EXPECT_EQ(corners[1], (Pixel{198, 99, 247}));
    // 50%, from the picture itself and not from the frame before: 24 + 100, 10 + 50, 5 + 125.
    EXPECT_EQ(corners[50], (Pixel{124, 60, 130}));
    EXPECT_EQ(corners[100], SplashCorner);
    EXPECT_TRUE(visible[1]);
    // The last frame is the picture alone, at the window's own size (larger above 96 DPI).
    const gui::Rect window = splash.ScreenRect();
    EXPECT_EQ(splash.Splashimg.Picture().bytes,
              gui::StretchPicture(original, window.width, window.height).bytes);
}

TEST_F(Splash, FailedScreenCopyFadesInFromBlack) {
    host.captureSucceeds = false;
    std::vector<Pixel> corners(101);
    splash.OnFrame = [&](int percent) {
        corners[percent] = PixelAt(splash.Splashimg.Picture(), 0, 0);
    };
    splash.FadeIn(100);
    EXPECT_EQ(corners[50], (Pixel{24, 10, 5}));
    EXPECT_EQ(corners[100], SplashCorner);
}

TEST_F(Splash, HoldsForAThousandPausesOfTwoMilliseconds) {
    splash.FadeIn(100);
    EXPECT_EQ(host.sleeps, std::vector<unsigned>(1000, 2));
    EXPECT_EQ(splash.WorkingPictureReleases(), 1);
    EXPECT_TRUE(splash.Visible());
}

// Alt+F4 reaches the form as WM_CLOSE, wherever in the fade or the hold it arrives.
TEST(SplashFade, ClosingEarlyReleasesTheWorkingPicturesOnceAndEndsTheSplash) {
    const struct {
        const char* when;
        bool beforeFade;
        int afterFrame;      // 0: none
        std::size_t atPause; // 0: none
        std::size_t frames;
        std::size_t pauses;
    } cases[] = {
        // The message waits for the first pump, which follows the first frame.
        {"BeforeTheFade", true, 0, 0, 1, 0},
        {"DuringTheFade", false, 10, 0, 10, 0},
        {"AtTheLastFrame", false, 100, 0, 100, 0},
        {"DuringTheHold", false, 0, 5, 100, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        SplashRig rig;
        std::size_t frames = 0;
        rig.splash.OnFrame = [&](int percent) {
            ++frames;
            if (percent == c.afterFrame) {
                rig.PostClose();
            }
        };
        rig.host.onSleep = [&](std::size_t count) {
            if (count == c.atPause) {
                rig.PostClose();
            }
        };
        // What the form's own close handler left: the pictures released right there.
        int releasedOnClose = 0;
        rig.splash.OnClose = [&, formClose = rig.splash.OnClose] {
            formClose();
            releasedOnClose = rig.splash.WorkingPictureReleases();
        };
        if (c.beforeFade) {
            rig.PostClose();
        }
        rig.splash.FadeIn(100);

        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(rig.host.sleeps.size(), c.pauses);
        EXPECT_EQ(releasedOnClose, 1);
        EXPECT_EQ(rig.splash.WorkingPictureReleases(), 1);
        EXPECT_FALSE(rig.splash.Visible());
    }
}

TEST_F(Splash, ClosingAfterTheFadeReleasesNothingMore) {
    splash.FadeIn(20);
    splash.Close();
    EXPECT_EQ(splash.WorkingPictureReleases(), 1);
    EXPECT_FALSE(splash.Visible());
}

TEST(SplashPictures, MissingBitmapResourceIsReported) {
    EXPECT_THROW(gui::LoadBitmapResource(9999), std::runtime_error);
}

TEST(SplashPictures, StretchingKeepsColourAndTopAndBottom) {
    // Two rows, top red and bottom blue, stretched as the fade does above 96 DPI.
    Pixels24 picture;
    picture.Resize(4, 2);
    for (int x = 0; x < 4; ++x) {
        picture.Row(1)[x * 3 + 2] = 255; // stored bottom-up: row 1 is the top
        picture.Row(0)[x * 3] = 255;
    }
    const Pixels24 stretched = gui::StretchPicture(picture, 6, 6);
    ASSERT_EQ(stretched.width, 6);
    ASSERT_EQ(stretched.height, 6);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(PixelAt(stretched, x, 0), (Pixel{0, 0, 255})) << "top, x " << x;
        EXPECT_EQ(PixelAt(stretched, x, 5), (Pixel{255, 0, 0})) << "bottom, x " << x;
    }
    EXPECT_EQ(gui::StretchPicture(picture, 4, 2).bytes, picture.bytes);
}

} // namespace
} // namespace kvb
