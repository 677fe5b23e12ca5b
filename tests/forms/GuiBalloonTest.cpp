// The balloon hint: shown at a control with its title and text, owned by its form and never
// always on top, gone by itself after its time and whenever its form is moved, deactivated or
// covered by modal UI, and no window or GDI object left behind.
#include "gui/Application.h"
#include "gui/BalloonTip.h"
#include "gui/Button.h"
#include "gui/Diagnostics.h"
#include "gui/Dpi.h"
#include "gui/Edit.h"
#include "gui/Form.h"
#include "tests/forms/BalloonReading.h"
#include "tests/forms/FormsTestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <ostream>
#include <string>

namespace kvb::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Each test puts up a small form with a real balloon window, shows the balloon at one of the
// form's two controls and reads the result back from the window itself. Start creates the form and
// has to run before anything goes through the fixture's form pointer. Tests that depend on time or
// activation keep pumping messages, so the queue is served while the clock runs. Leak tests
// compare counts of tooltip windows and GDI objects with a baseline taken earlier in the same
// test.
constexpr wchar_t Title[] = L"This does not look like the game's folder";
// The escapes include U+0141, which code page 1252 lacks, so on a system with that code page the
// text comparison fails if the text is narrowed on its way to the window.
constexpr wchar_t Text[] = L"Choose the folder that holds the audio folder: \u0141\u00F3d\u017A.";

class BalloonSample : public gui::Form {
public:
    // Members are built in declaration order after the form base, so the balloon receives a form
    // that already has its controls. It is also destroyed first, before the controls' references
    // and the base go.
    explicit BalloonSample(std::chrono::milliseconds hideAfter)
        : gui::Form("FrmBalloon", "Balloon", {320, 160}),
          field(Add<gui::Edit>(*this, "Field", gui::Rect{16, 24, 280, 21}, 0)),
          other(Add<gui::Button>(*this, "Other", gui::Rect{16, 120, 80, 25}, 1, "Other")),
          balloon(*this, hideAfter) {
        field.SetVisible(true);
        other.SetVisible(true);
    }
    gui::Edit& field;
    gui::Button& other;
    gui::BalloonTip balloon;
};

HWND H(WindowRef window) {
    return static_cast<HWND>(window);
}

// Counts hidden tooltips too, since the enumeration covers the thread's top-level windows whether
// visible or not. Any other tooltip on the thread is included, which is why callers compare with
// an earlier count and not with zero.
int LiveTooltipWindows() {
    int count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM counter) {
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
            // Window class names ignore case, so the comparison does too. A name too long for the
            // buffer arrives cut off and cannot match.
            if (::lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) {
                // The lambda captures nothing so that it can serve as a Win32 callback; the
                // counter's address travels in the LPARAM instead.
                ++*reinterpret_cast<int*>(counter);
            }
            // Returning FALSE here would end the enumeration at the first window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Handles messages until the balloon is hidden or the deadline passes; false on the deadline.
bool PumpUntilHidden(const gui::BalloonTip& balloon, Clock::duration within) {
    const auto deadline = Clock::now() + within;
    while (balloon.Shown() && Clock::now() < deadline) {
        Pump();
        ::Sleep(10);
    }
    // Asks once more after the loop, so a balloon that hides during the last turn still counts as
    // hidden even when the deadline has passed.
    return !balloon.Shown();
}

// A zero or negative duration returns without pumping, so a caller may pass the time left until a
// moment that is already past.
void PumpFor(Clock::duration duration) {
    const auto until = Clock::now() + duration;
    while (Clock::now() < until) {
        Pump();
        ::Sleep(10);
    }
}

// The tip of the stem: the topmost point of the balloon's outline, in screen pixels.
POINT StemTip(HWND tooltip) {
    RECT window = {};
    ::GetWindowRect(tooltip, &window);
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first; it
    // stays the caller's to delete.
    HRGN outline = ::CreateRectRgn(0, 0, 0, 0);
    // This is the answer for a window without a region: its top left corner.
    POINT tip = {window.left, window.top};
    if (::GetWindowRgn(tooltip, outline) != ERROR) {
        RECT box = {};
        ::GetRgnBox(outline, &box);
        // Rows are searched from the top, and the box's right and bottom edges lie outside it,
        // hence the strict comparisons.
        for (int y = box.top; y < box.bottom; ++y) {
            int first = -1, last = -1;
            for (int x = box.left; x < box.right; ++x) {
                if (::PtInRegion(outline, x, y)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
            if (first >= 0) {
                // Region coordinates count from the window's corner, so the corner is added back.
                // With window.left 100 and a top row filled from 20 to 24, x becomes 100 + 22 =
                // 122.
                tip = {window.left + (first + last) / 2, window.top + y};
                break;
            }
        }
    }
    ::DeleteObject(outline);
    return tip;
}

class Balloon : public ::testing::Test {
protected:
    // Kept apart from SetUp so that a test can choose the hiding time, or take its counts before
    // any form exists.
    void Start(std::chrono::milliseconds hideAfter = gui::BalloonTip::StandardHideAfter) {
        ResetTestHost();
        form = &gui::Application::Instance().CreateForm<BalloonSample>(hideAfter);
        AnswerTitleAsWindowsDoes(form->balloon.Handle());
        ShowActive(*form);
    }
    // The application owns the form, so the fixture's pointer is not deleted here. This also runs
    // after a test that has already destroyed the forms itself.
    void TearDown() override { gui::Application::Instance().DestroyForms(); }
    BalloonSample* form = nullptr;
};

SIZE WindowSize(HWND window) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

TEST_F(Balloon, ShowsItsTitleAndTextAndHides) {
    Start();
    EXPECT_FALSE(form->balloon.Shown());
    form->balloon.Show(form->field, Title, Text);
    EXPECT_TRUE(form->balloon.Shown());
    // Shown is the library's own answer; asking Windows as well makes sure the two agree.
    EXPECT_TRUE(::IsWindowVisible(H(form->balloon.Handle())));
    EXPECT_EQ(BalloonTitle(form->balloon.Handle()), Title);
    EXPECT_EQ(BalloonText(form->balloon.Handle()), Text);
    form->balloon.Hide();
    EXPECT_FALSE(form->balloon.Shown());
    EXPECT_FALSE(::IsWindowVisible(H(form->balloon.Handle())));
}

TEST_F(Balloon, TheWindowMakesRoomForTheTitleAndALongTextWraps) {
    Start();
    HWND tooltip = H(form->balloon.Handle());
    form->balloon.Show(form->field, L"Hint", L"Short");
    const SIZE shortTitle = WindowSize(tooltip);
    form->balloon.Show(form->field, Title, L"Short");
    const SIZE longTitle = WindowSize(tooltip);
    // The text is the same in both showings, so the extra width can come from the title alone.
    EXPECT_GT(longTitle.cx, shortTitle.cx);

    std::wstring longText;
    for (int words = 0; words < 60; ++words) {
        longText += L"folder ";
    }
    form->balloon.Show(form->field, Title, longText);
    const SIZE wrapped = WindowSize(tooltip);
    // Here the title is the same, so the extra height comes from the text: 60 times 7 characters,
    // 420 in all, on more than one line.
    EXPECT_GT(wrapped.cy, longTitle.cy);
    EXPECT_LT(wrapped.cx, gui::Scale(400, form->CurrentDpi()));
    EXPECT_EQ(BalloonText(tooltip), longText);
}

TEST_F(Balloon, ItsStemPointsAtTheAnchorsLowerEdgeALittleInFromItsLeft) {
    Start();
    form->balloon.Show(form->field, Title, Text);
    RECT anchor = {};
    ::GetWindowRect(H(form->field.Handle()), &anchor);
    // The outline's topmost pixel lies a pixel or two inside the stem's geometric tip.
    const POINT tip = StemTip(H(form->balloon.Handle()));
    EXPECT_NEAR(tip.y, anchor.bottom, 2);
    // The inset is scaled with the form's DPI like the rest of the layout, while the tolerance is
    // in plain pixels and takes up rounding such as the halving in StemTip.
    EXPECT_NEAR(tip.x, anchor.left + gui::Scale(16, form->CurrentDpi()), 3);
}

TEST_F(Balloon, HidesByItselfAfterItsTime) {
    Start(300ms);
    // Read before Show, so the measured span includes the call itself and cannot come out shorter
    // than the time the balloon was up.
    const auto shown = Clock::now();
    form->balloon.Show(form->field, Title, Text);
    EXPECT_TRUE(PumpUntilHidden(form->balloon, 5s));
    // The lower bound allows 50 ms for timer granularity; the five seconds above are just a limit
    // for a slow machine.
    EXPECT_GE(Clock::now() - shown, 250ms);
}

TEST_F(Balloon, ShowingAgainReplacesTheTextAndStartsTheTimeOver) {
    constexpr auto hideAfter = 1500ms;
    Start(hideAfter);
    // Seen from here, the second showing comes at about 750 ms, the first would end at 1500, the
    // check falls at about 1750 and the second ends near 2250.
    const auto first = Clock::now();
    form->balloon.Show(form->field, Title, L"First");
    PumpFor(750ms);
    ASSERT_TRUE(form->balloon.Shown());
    form->balloon.Show(form->field, Title, L"Second");
    // Past the first showing's time, well inside the second's.
    PumpFor(first + hideAfter + 250ms - Clock::now());
    EXPECT_TRUE(form->balloon.Shown());
    EXPECT_EQ(BalloonText(form->balloon.Handle()), L"Second");
    EXPECT_TRUE(PumpUntilHidden(form->balloon, 5s));
}

TEST_F(Balloon, ManyShowsAndHidesLeaveNoWindowOrGdiObjectBehind) {
    Start();
    const int tooltips = LiveTooltipWindows();
    const int gdi = gui::LiveGdiObjects();
    for (int round = 0; round < 50; ++round) {
        // Edit and Button are unrelated types to the conditional operator, so one arm is cast to
        // the shared base. Even rounds use the button, odd ones the field.
        gui::Control& anchor = round % 2 ? static_cast<gui::Control&>(form->field) : form->other;
        form->balloon.Show(anchor, Title, L"Round " + std::to_wstring(round));
        Pump();
        form->balloon.Hide();
    }
    // The baseline was taken after Start, so the balloon's own window is in both counts.
    EXPECT_EQ(LiveTooltipWindows(), tooltips);
    EXPECT_EQ(gui::LiveGdiObjects(), gdi);
}

TEST_F(Balloon, IsOwnedByItsFormAndNeverAlwaysOnTop) {
    Start();
    HWND tooltip = H(form->balloon.Handle());
    EXPECT_EQ(::GetWindow(tooltip, GW_OWNER), H(form->Handle()));
    for (int shown = 0; shown < 2; ++shown) { // the second show moves a balloon already up
        form->balloon.Show(shown ? static_cast<gui::Control&>(form->other) : form->field, Title,
                           Text);
        Pump();
        EXPECT_TRUE(form->balloon.Shown());
        // Checked after each showing, because putting a window up or moving it can also change its
        // place in the z-order.
        EXPECT_EQ(::GetWindowLongPtrW(tooltip, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    }
}

// What takes the user's eyes off the balloon's form, or moves the field it points at.
struct GoneCase {
    const char* name;
    // A plain function pointer is enough, since the cases capture nothing and get the form as
    // their argument.
    void (*happen)(BalloonSample& form);
    friend void PrintTo(const GoneCase& c, std::ostream* out) { *out << c.name; }
};

const GoneCase GoneCases[] = {
    {"TheFormIsMoved",
     [](BalloonSample& f) {
         const gui::Rect at = f.ScreenRect();
         f.SetScreenPosition(at.left + 40, at.top + 30);
     }},
    {"AnotherProgramsWindowIsActivated",
     [](BalloonSample&) {
         // This window belongs to the test's own thread and stands in for the other program:
         // activating it takes the activation from the form.
         HWND other = ::CreateWindowExW(0, L"STATIC", L"Other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                        nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
         ::SetForegroundWindow(other);
         ::SetActiveWindow(other);
         // Handles what the change of activation has queued while the other window still exists;
         // destroying it first could hand the activation back.
         Pump();
         ::DestroyWindow(other);
     }},
    {"AMessageBoxOpens",
     [](BalloonSample&) { gui::Application::Instance().ShowException("Something went wrong"); }},
    {"AModalFormOpens",
     [](BalloonSample&) {
         // ShowModal does not return until the box closes, so WM_CLOSE is posted beforehand and
         // waits in the queue for the modal loop to pick it up.
         gui::Form& box = gui::Application::Instance().CreateForm<gui::Form>("FrmModal", "Modal",
                                                                             gui::Size{120, 80});
         ::PostMessageW(H(box.Handle()), WM_CLOSE, 0, 0);
         box.ShowModal();
     }},
};

class BalloonGone : public Balloon, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(BalloonGone, WhenItsFormLeavesTheUsersEye) {
    Start();
    form->balloon.Show(form->field, Title, Text);
    Pump();
    // Without this, a balloon that never came up would pass the final check for the wrong reason.
    ASSERT_TRUE(form->balloon.Shown());
    GetParam().happen(*form);
    Pump();
    EXPECT_FALSE(form->balloon.Shown());
}

INSTANTIATE_TEST_SUITE_P(Events, BalloonGone, ::testing::ValuesIn(GoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Balloon, DestroyingTheFormWhileItShowsLeavesNoTooltipWindow) {
    // Both counts are taken before Start, so the form's own objects have to be gone at the end as
    // well as the balloon's.
    const int tooltips = LiveTooltipWindows();
    const int gdi = gui::LiveGdiObjects();
    Start(200ms);
    form->balloon.Show(form->field, Title, Text);
    EXPECT_EQ(LiveTooltipWindows(), tooltips + 1);
    gui::Application::Instance().DestroyForms();
    // DestroyForms has ended the form's life, so the pointer is cleared before anything can follow
    // it.
    form = nullptr;
    EXPECT_EQ(LiveTooltipWindows(), tooltips);
    EXPECT_EQ(gui::LiveGdiObjects(), gdi);
    PumpFor(400ms); // its time runs out with nothing left to hide
}

} // namespace
} // namespace kvb::test
