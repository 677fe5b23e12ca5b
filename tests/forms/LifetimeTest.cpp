// Quit and the close box in each state of the start button, and the first show.
#include "tests/forms/MainFormFixture.h"

#include <windows.h>

namespace kvb::test {
namespace {

// Idle in each caption of the start button. Busy is KVB's own state, never read back from the
// caption: a caption that reads busy while KVB is idle refuses nothing. The refusals while it
// is busy are tested with real runs.
struct WayOutCase {
    const char* name;
    void (*before)(TFrmMain&);
    const char* caption;
    // CTest's list and a failure name the case, not its bytes.
    friend void PrintTo(const WayOutCase& c, std::ostream* out) { *out << c.name; }
};

const WayOutCase WayOutCases[] = {
    {"NothingChosen", [](TFrmMain&) {}, "Extract/Import"},
    {"Extract", [](TFrmMain& f) { Click(f.OptEXTRACT); }, "Extract"},
    {"Import", [](TFrmMain& f) { Click(f.OptIMPORT); }, "Import"},
    {"ACaptionThatReadsBusy", [](TFrmMain& f) { f.CmdStart.SetText("Extracting"); }, "Extracting"},
};

class WaysOut : public MainFormTest, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(WaysOut, QuitEndsWhenIdle) {
    TFrmMain& form = Start();
    GetParam().before(form);
    EXPECT_EQ(form.CmdStart.Text(), GetParam().caption);
    Click(form.CmdQuit);
    EXPECT_TRUE(gui::Application::Instance().Terminated());
    EXPECT_EQ(form.SettingsFile(), nullptr); // Quit releases the settings
}

TEST_P(WaysOut, CloseBoxEndsWhenIdleAndKeepsTheSettings) {
    TFrmMain& form = Start();
    GetParam().before(form);
    ::SendMessageA(static_cast<HWND>(form.Handle()), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_TRUE(gui::Application::Instance().Terminated());
    EXPECT_NE(form.SettingsFile(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Idle, WaysOut, ::testing::ValuesIn(WayOutCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    const std::vector<std::string> forward = {"CmdParcour", "CmdGoDossZRK", "CmdDebug",
                                              "CmdAbout",   "CmdQuit",      "TxtDossZRK"};
    for (const std::string& expected : forward) {
        gui::Control* focused = FindByName(form, expected);
        PressKey(*FindFocused(form), VK_TAB);
        EXPECT_TRUE(focused->Focused()) << "expected " << expected;
    }
    PressKey(*FindFocused(form), VK_TAB, true);
    EXPECT_TRUE(form.CmdQuit.Focused());
}

} // namespace
} // namespace kvb::test
