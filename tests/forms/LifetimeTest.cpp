// Quit and the close box in each state of the start button, and the first show.
#include "tests/forms/MainFormFixture.h"

#include <windows.h>

namespace kvb::test {
namespace {

// Checks which captions of the start button let the application end, and what the main form shows
// and focuses when it first appears. The parameterised tests put a caption on the button and then
// leave by Quit or by the close box; the two captions for work in progress must refuse both ways.
// Further tests tear the form down with the focus in a field and walk the tab order in both
// directions.
struct WayOutCase {
    const char* actionState;
    bool ends;
    // CTest's list and a failure name the caption, not its bytes.
    friend void PrintTo(const WayOutCase& c, std::ostream* out) { *out << c.actionState; }
};

class WaysOut : public MainFormTest, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(WaysOut, QuitEndsUnlessTheToolkitRuns) {
    TFrmMain& form = Start();
    // The caption alone serves as the running state here, so setting it is enough to imitate a
    // running toolkit without starting one.
    form.CmdStart.SetText(GetParam().actionState);
    Click(form.CmdQuit);
    EXPECT_EQ(gui::Application::Instance().Terminated(), GetParam().ends);
    // Quit releases the settings; a refused Quit keeps them.
    EXPECT_EQ(form.SettingsFile() == nullptr, GetParam().ends);
}

TEST_P(WaysOut, CloseBoxEndsUnlessTheToolkitRunsAndKeepsTheSettings) {
    TFrmMain& form = Start();
    form.CmdStart.SetText(GetParam().actionState);
    ::SendMessageA(static_cast<HWND>(form.Handle()), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_EQ(gui::Application::Instance().Terminated(), GetParam().ends);
    // Unlike Quit, the close box leaves the settings in place in each case, including those where
    // the application ends.
    EXPECT_NE(form.SettingsFile(), nullptr);
    // Ending sets the application's terminated state; the form is still on screen at this point.
    EXPECT_TRUE(form.Visible());
}

INSTANTIATE_TEST_SUITE_P(ActionStates, WaysOut,
                         ::testing::Values(WayOutCase{"Extract/Import", true},
                                           WayOutCase{"Extract", true}, WayOutCase{"Import", true},
                                           WayOutCase{"Extracting", false},
                                           WayOutCase{"Importing", false}),
                         [](const auto& info) {
                             std::string name = info.param.actionState;
                             // GoogleTest allows no slash in a test name. "Extract/Import" becomes
                             // "ExtractImport", which stays distinct from "Extract" and "Import".
                             std::erase(name, '/');
                             return name;
                         });

using Teardown = MainFormTest;

TEST_F(Teardown, NothingRunsOrIsWrittenWhileTheWindowIsTornDown) {
    TempFolder work("kvb work folder");
    TFrmMain& form = Start();
    Click(form.OptEXTRACT);
    FocusOn(form.TxtDoss);
    form.TxtDoss.SetText(work.Path()); // its exit would store the short form
    // Read after the text is set, so a difference at the end can come from the teardown alone.
    const std::string config = ConfigBytes();
    gui::Application::Instance().DestroyForms();
    EXPECT_EQ(ConfigBytes(), config);
}

using FirstShow = MainFormTest;

TEST_F(FirstShow, OnlyStepOneAndThreeButtonsShow) {
    TFrmMain& form = Start();
    for (gui::Control* shown : std::initializer_list<gui::Control*>{
             &form.GP1, &form.CmdDebug, &form.CmdAbout, &form.CmdQuit}) {
        // IsWindowVisible also requires each parent to be visible, so this covers the form as well
        // as the control.
        EXPECT_TRUE(::IsWindowVisible(static_cast<HWND>(shown->Handle()))) << shown->Name();
    }
    for (gui::Control* hidden : std::initializer_list<gui::Control*>{
             &form.GP2, &form.GP3, &form.GPX, &form.GP5, &form.CmdStart}) {
        EXPECT_FALSE(::IsWindowVisible(static_cast<HWND>(hidden->Handle()))) << hidden->Name();
    }
    EXPECT_EQ(form.ActionState(), "Extract/Import");
    EXPECT_TRUE(form.TxtDossZRK.Focused());
}

TEST_F(FirstShow, TabAndShiftTabFollowTheTabOrder) {
    TFrmMain& form = Start();
    FocusOn(form.TxtDossZRK);
    // Six steps for six controls: the last Tab wraps round to the field where the walk began.
    const std::vector<std::string> forward = {"CmdParcour", "CmdGoDossZRK", "CmdQuit",
                                              "CmdAbout",   "CmdDebug",     "TxtDossZRK"};
    for (const std::string& expected : forward) {
        gui::Control* focused = FindByName(form, expected);
        // The key goes to whichever control has the focus now, so each step carries on from where
        // the last one really ended.
        PressKey(*FindFocused(form), VK_TAB);
        EXPECT_TRUE(focused->Focused()) << "expected " << expected;
    }
    // From the first field, Shift+Tab wraps backwards to the last control of the forward walk.
    PressKey(*FindFocused(form), VK_TAB, true);
    EXPECT_TRUE(form.CmdDebug.Focused());
}

} // namespace
} // namespace kvb::test
