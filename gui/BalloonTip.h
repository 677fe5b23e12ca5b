#pragma once
// A balloon hint pointing at a control: a tracking tooltip of the balloon kind, owned by a
// form, that hides by itself after a while.
#include "gui/Control.h"
#include "gui/Form.h"

#include <chrono>
#include <string>

namespace kvb::gui {

enum class BalloonIcon { None, Info, Warning, Error };

class BalloonTip {
public:
    static constexpr std::chrono::milliseconds StandardHideAfter{10000};

    // Lives no longer than its form (a member of the form, say).
    explicit BalloonTip(Form& owner, std::chrono::milliseconds hideAfter = StandardHideAfter);
    ~BalloonTip();
    BalloonTip(const BalloonTip&) = delete;
    BalloonTip& operator=(const BalloonTip&) = delete;

    // Puts the stem's tip on the anchor's lower edge, a little in from its left end; showing
    // it again replaces the texts and starts the time again. A long text wraps.
    void Show(Control& anchor, const std::string& title, const std::string& text,
              BalloonIcon icon = BalloonIcon::Warning);
    void Hide();
    bool Shown() const;

    // The title last shown: kept here, as not every tooltip window hands it back (Wine's
    // has no TTM_GETTITLE).
    const std::string& Title() const { return title_; }
    // The text, read back from the tooltip window.
    std::wstring Text() const;
    WindowRef Handle() const { return tooltip_; }

private:
    friend struct BalloonWindow;

    Form& owner_;
    std::chrono::milliseconds hideAfter_;
    std::string title_;
    WindowRef tooltip_ = nullptr;
};

} // namespace kvb::gui
