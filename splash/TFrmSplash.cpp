#include "splash/TFrmSplash.h"

#include "assets/ResourceIds.h"
#include "gui/Application.h"
#include "gui/Picture.h"
#include "gui/Screen.h"
#include "host/TimerPeriod.h"
#include "splash/Blend.h"
#include "splash/Placement.h"

#include <stdexcept>

namespace kvb {

namespace {

constexpr gui::Rect SplashBounds{0, 0, 400, 100};
constexpr int HoldRounds = 1000;
constexpr unsigned RoundMilliseconds = 2;

gui::FormOptions SplashFormOptions() {
    gui::FormOptions options;
    options.border = false;
    options.topMost = true;
    // The splash places itself before it shows, where its screen copy was taken.
    options.centerOnFirstShow = false;
    // Until the picture shows, the window shows whatever the screen had beneath it.
    options.eraseBackground = false;
    return options;
}

} // namespace

TFrmSplash::TFrmSplash(Host& host)
    : gui::Form("FrmSplash", gui::Application::Instance().Title(),
                {SplashBounds.width, SplashBounds.height}, SplashFormOptions()),
      host_(host), Splashimg(Add<gui::Image>(*this, "Splashimg", SplashBounds)) {
    Splashimg.SetCursor(gui::Cursor::HourGlass);
    Splashimg.SetPicture(gui::LoadBitmapResource(IDB_SPLASH));

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
}

// Runs when the form is created: the picture waits for the first frame of the fade.
void TFrmSplash::FormCreate() {
    Splashimg.SetVisible(false);
}

// Runs when the form shows: the window takes the picture's size, centred on the screen.
void TFrmSplash::FormShow() {
    closed_ = false;
    PlaceOnScreen();
}

// The fade calls this before it shows the window, so that it knows where to copy the screen.
void TFrmSplash::PlaceOnScreen() {
    Splashimg.SetBounds(SplashBounds);
    SetClientSize({Splashimg.Bounds().width, Splashimg.Bounds().height});
    const gui::Rect window = ScreenRect();
    const ScreenOrigin origin = CenteredOrigin({gui::Screen::Width(), gui::Screen::Height()},
                                               {window.width, window.height});
    SetScreenPosition(origin.left, origin.top);
    SetTopMost(true);
}

// Runs when the form closes (Alt+F4 included): the fade and the hold stop.
void TFrmSplash::FormClose() {
    closed_ = true;
    ReleaseWorkingPictures();
}

void TFrmSplash::FadeIn(int steps) {
    if (Visible()) {
        throw std::logic_error("The splash copies the screen beneath it before it shows");
    }
    // Without a finer timer the 2 ms pauses of the hold last a whole tick each.
    const TimerPeriod finerTimer(1);
    {
        struct ReleaseOnExit {
            TFrmSplash& splash;
            ~ReleaseOnExit() { splash.ReleaseWorkingPictures(); }
        } release{*this};

        PlaceOnScreen();
        // The window's own pixels, which differ from the picture's above 96 DPI.
        const gui::Rect window = ScreenRect();
        originalImage_ = gui::StretchPicture(Splashimg.Picture(), window.width, window.height);
        screenShot_.emplace();
        // While the window is hidden: on a composed desktop a shown window that has not yet
        // painted is a blank surface of its own, and the copy would catch that.
        if (!host_.CaptureScreen(window.left, window.top, window.width, window.height,
                                 *screenShot_)) {
            screenShot_->Resize(window.width, window.height); // black: a fade from black
        }
        Show();
        for (const std::uint8_t percent : FadePercents(steps)) {
            if (closed_) {
                break;
            }
            DrawFrame(percent);
            gui::Application::Instance().ProcessMessages();
        }
    }
    HoldSplash();
}

void TFrmSplash::DrawFrame(std::uint8_t percent) {
    // Every frame starts again from the untouched picture.
    Pixels24 frame = originalImage_.value();
    BlendBitmaps(frame, screenShot_.value(), 100 - percent);
    Splashimg.SetPicture(std::move(frame));
    if (!Splashimg.Visible()) {
        Splashimg.SetVisible(true);
    }
    Splashimg.Repaint();
    int shown = percent;
    gui::Raise(OnFrame, shown);
}

void TFrmSplash::ReleaseWorkingPictures() {
    if (originalImage_ || screenShot_) {
        originalImage_.reset();
        screenShot_.reset();
        ++releases_;
    }
}

void TFrmSplash::HoldSplash() {
    Delay(HoldRounds);
}

void TFrmSplash::Delay(int rounds) {
    for (int round = 0; round < rounds; ++round) {
        gui::Application::Instance().ProcessMessages();
        if (closed_) {
            return; // nothing left to wait for
        }
        host_.Sleep(RoundMilliseconds);
    }
}

} // namespace kvb
