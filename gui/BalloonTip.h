#pragma once
// A balloon hint pointing at a control: a tracking tooltip of the balloon kind, owned by a
// form, that hides by itself after a while and whenever the form stops being in front of the
// user as it was.
#include "gui/Control.h"
#include "gui/Form.h"

#include <chrono>
#include <string>

namespace kvb::gui {

enum class BalloonIcon { None, Info, Warning, Error };

class BalloonTip {
public:
    static constexpr std::chrono::milliseconds StandardHideAfter{10000};

    // Lives no longer than its form (a member of the form, say). The form owns the balloon's
    // window, which is never always on top, and hides it when the form is deactivated or
    // moved and before a picker or a message box opens (Form::HideBalloons).
    explicit BalloonTip(Form& owner, std::chrono::milliseconds hideAfter = StandardHideAfter);
    ~BalloonTip();
    BalloonTip(const BalloonTip&) = delete;
    BalloonTip& operator=(const BalloonTip&) = delete;

    // Puts the stem's tip on the anchor's lower edge, a little in from its left end; showing
    // it again replaces the texts and starts the time again. A long text wraps.
    void Show(Control& anchor, const std::wstring& title, const std::wstring& text,
              BalloonIcon icon = BalloonIcon::Warning);
    void Hide();
    bool Shown() const;

    // The tooltip window, for reading back what it shows.
    WindowRef Handle() const { return tooltip_; }

private:
    friend struct BalloonWindow;

    Form& owner_;
    std::chrono::milliseconds hideAfter_;
    WindowRef tooltip_ = nullptr;
};

} // namespace kvb::gui
