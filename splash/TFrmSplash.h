#pragma once
// The splash screen: a borderless picture that fades in over what the screen showed where it
// stands, then holds for a moment while start-up goes on.
#include "gui/Form.h"
#include "gui/Image.h"
#include "host/Host.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace kvb {

class TFrmSplash : public gui::Form {
public:
    explicit TFrmSplash(Host& host);

    void FormCreate();
    void FormShow();
    void FormClose();

    // Places the hidden window, copies the screen where it is about to stand, shows it, fades
    // the picture in over that copy in `steps` steps (each percentage drawn once), then holds
    // it. Closing the form ends both early. Throws std::logic_error when the window is
    // already shown: the copy would catch the window itself.
    void FadeIn(int steps);

    // Raised after each frame of the fade is drawn, with the picture's share in percent.
    std::function<void(int percent)> OnFrame;
    // How often the fade's working pictures were released: once per fade, however it ended.
    int WorkingPictureReleases() const { return releases_; }

private:
    void PlaceOnScreen();
    void DrawFrame(std::uint8_t percent);
    void ReleaseWorkingPictures();
    void HoldSplash();
    void Delay(int rounds);

    Host& host_;
    std::optional<Pixels24> screenShot_;
    std::optional<Pixels24> originalImage_;
    int releases_ = 0;
    bool closed_ = false;

public:
    gui::Image& Splashimg;
};

} // namespace kvb
