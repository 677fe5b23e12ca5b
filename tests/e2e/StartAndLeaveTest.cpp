// KVB.exe from outside: the first show, the tab order, and both ways out.
#include "mainform/MainLayout.h"
#include "tests/e2e/KvbSession.h"

namespace kvb::e2e {
namespace {

using StartAndLeave = KvbTest;

// Compares the window on the screen with the table of MainControls, row by row, then checks by
// name what a first start shows and hides.
TEST_F(StartAndLeave, FirstShowMatchesTheLayout) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Text(main), "KVB (Gui For DUNQ)");
    EXPECT_EQ(ClientSize(main), (Size{325, 437}));
    for (const gui::ControlSpec& row : MainControls()) {
        SCOPED_TRACE(row.name);
        HWND control = Control(row.name);
        ASSERT_NE(control, nullptr);
        const Bounds expected{row.bounds.left, row.bounds.top, row.bounds.width, row.bounds.height};
        EXPECT_EQ(RectInParent(control), expected);
        // A control inside a parent is on the screen only when the parent is, so its own flag says
        // nothing certain about what is seen; only rows without a parent are compared.
        if (!row.parent) {
            EXPECT_EQ(IsVisible(control), row.visible);
        }
    }
    // Only step 1 and the buttons Debug, About and Quit.
    EXPECT_TRUE(ControlVisible("TxtDossZRK"));
    EXPECT_FALSE(ControlVisible("OptEXTRACT"));
    EXPECT_FALSE(ControlVisible("LstFiles"));
    EXPECT_EQ(ControlText("CmdStart"), "Extract/Import");
    const DWORD style = WindowStyle(main);
    // A single one of these three bits makes the result non-zero and fails the check.
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

TEST_F(StartAndLeave, TabVisitsTheShownControlsInOrder) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(SetFocusTo(Control("TxtDossZRK")));
    // Six presses from TxtDossZRK end on TxtDossZRK, which proves that the order closes into a
    // ring with no further stop in it.
    for (const char* next :
         {"CmdParcour", "CmdGoDossZRK", "CmdDebug", "CmdAbout", "CmdQuit", "TxtDossZRK"}) {
        ASSERT_TRUE(PressKey(main, VK_TAB));
        EXPECT_EQ(ControlName(FocusedControl(main)), next);
    }
    ASSERT_TRUE(PressKey(main, VK_TAB, Modifier::Shift));
    EXPECT_EQ(ControlName(FocusedControl(main)), "CmdQuit");
}

TEST_F(StartAndLeave, QuitEndsTheProcess) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Quit());
    EXPECT_EQ(kvb->ExitCode(), 0u);
}

// Leaves through the window itself, without the Quit button, and expects the same exit code.
TEST_F(StartAndLeave, TheCloseBoxEndsTheProcess) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(CloseForm(main));
    EXPECT_TRUE(kvb->WaitForExit());
    EXPECT_EQ(kvb->ExitCode(), 0u);
}

} // namespace
} // namespace kvb::e2e
