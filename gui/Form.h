#pragma once
// A top-level window with its controls; events as std::function members.
#include "gui/Control.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvb::gui {

class BalloonTip;

struct FormOptions {
    bool border = true; // single fixed border with a close box only; false: none
    bool topMost = false;
    bool centerOnFirstShow = true;
    bool eraseBackground = true;     // false: the window never paints a background of its own
    std::optional<Color> background; // none: the system's button face
    int iconResource = 0;            // 0: no icon
    // A box: Esc and Enter close it, and each showing gives the focus to the form itself, so
    // that Enter closes it until Tab reaches a control.
    bool box = false;
};

class Form : public Control {
public:
    Form(std::string name, const std::string& caption, Size clientSize, FormOptions options = {});
    ~Form() override;

    Event OnCreate;
    Event OnShow;
    CloseQueryEvent OnCloseQuery;
    Event OnClose;
    CloseQueryEvent OnQueryEndSession; // a logoff or shutdown asks first: false holds it off
    Event OnEndSession; // the user logs off or the system shuts down: the process may end next

    // Creates a control owned by this form; children are destroyed before their parents.
    template <typename T, typename... Args> T& Add(Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *control;
        owned_.push_back(std::move(control));
        return added;
    }

    void Show();
    void Hide();
    // Asks OnCloseQuery, then closes: the main form ends the program, another one hides.
    void Close();
    // Disables the owner and runs a nested loop until this form closes.
    void ShowModal();
    bool Modal() const { return modal_; }

    Size ClientSize() const { return clientSize_; } // 96-DPI pixels
    void SetClientSize(Size size);
    // Position and size of the whole window in screen pixels.
    Rect ScreenRect() const;
    void SetScreenPosition(int left, int top);
    void SetTopMost(bool topMost);
    int CurrentDpi() const { return dpi_; }

    void AddTooltip(Control& control, const std::string& text);
    // Hides the balloons the form owns: it is deactivated or moved, or modal UI opens.
    void HideBalloons();

    // The control has the keyboard focus, or gets it back when the form is activated again.
    bool HoldsFocus(const Control& control) const;
    // Gives the focus to the control, and the activation gives it back there.
    void MoveFocus(Control& control);
    // The control that takes the focus when the form is first shown, in place of the first
    // in the Tab order.
    void SetInitialFocus(Control& control) { initialFocus_ = &control; }

    // After the derived form built its controls: tab order, then OnCreate.
    void Loaded();

protected:
    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                       std::intptr_t& result) override;

private:
    friend struct FormWindow;
    friend class BalloonTip;
    void AddBalloon(BalloonTip& balloon) { balloons_.push_back(&balloon); }
    void RemoveBalloon(BalloonTip& balloon) { std::erase(balloons_, &balloon); }
    void Resize();
    void CenterOnScreen();
    Control* FindById(Control& within, int id);
    void ClickDefault(int id);
    int FocusedPushButtonId() const;

    FormOptions options_;
    Size clientSize_;
    int dpi_ = 96;
    bool shownOnce_ = false;
    bool modal_ = false;
    bool closeRequested_ = false;
    WindowRef tooltip_ = nullptr;
    WindowRef lastFocus_ = nullptr;
    Control* initialFocus_ = nullptr;
    IconOwner smallIcon_;
    IconOwner bigIcon_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<BalloonTip*> balloons_;
};

} // namespace kvb::gui
