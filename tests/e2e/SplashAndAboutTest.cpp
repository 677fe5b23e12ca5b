// Start-up and the About box, watched from outside the process.
#include "about/AboutLayout.h"
#include "tests/e2e/KvbSession.h"

namespace kvb::e2e {
namespace {

using SplashAndAbout = KvbTest;

// KVB is launched directly here, so that the splash can be caught by its own handle before the
// main window is waited for.
TEST_F(SplashAndAbout, TheMainWindowComesOnlyAfterTheSplashHasGone) {
    install.CopyIn(KVB_EXE, "KVB.exe");
    kvb.emplace(Process::Start(install.FilePath("KVB.exe")));
    HWND splash = WaitForWindow(kvb->Id(), "FrmSplash", 20000);
    ASSERT_NE(splash, nullptr) << "no splash at start-up";
    EXPECT_EQ(ClientSize(splash), (Size{400, 100}));
    EXPECT_TRUE(WindowStyle(splash) & WS_POPUP);

    bool mainBeforeSplashWent = false;
    // Each pass looks for the main window first and the splash second. A splash alive after the
    // main window was found is a true overlap; asked the other way round, a splash that closed
    // between the two questions would count as one. A shown main window ends the wait, so the flag
    // is settled in the last pass.
    ASSERT_TRUE(WaitUntil(
        [&] {
            HWND shownMain = WaitForWindow(kvb->Id(), "FrmMain", 0);
            if (shownMain && ::IsWindow(splash)) {
                mainBeforeSplashWent = true;
            }
            return shownMain != nullptr;
        },
        30000, 5));
    EXPECT_FALSE(mainBeforeSplashWent);
    EXPECT_FALSE(::IsWindow(splash));
}

TEST_F(SplashAndAbout, TheAboutBoxOpensModallyEveryTime) {
    ASSERT_TRUE(Start());
    // Repeated rounds show that closing the box leaves KVB able to open it again.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(ClickControl("CmdAbout"));
        HWND about = WaitForWindow(kvb->Id(), "FrmAbout");
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(Text(about), "About KVB (Gui For DUNQ)");
        EXPECT_EQ(ClientSize(about), (Size{354, 216}));
        EXPECT_FALSE(IsEnabled(main)) << "modal: the main window waits";
        for (const gui::ControlSpec& row : AboutControls()) {
            HWND control = FindControl(about, row.name);
            ASSERT_NE(control, nullptr) << row.name;
            // Layout rows are compared unscaled, so this case needs a 96-DPI display.
            EXPECT_EQ(RectInParent(control), (Bounds{row.bounds.left, row.bounds.top,
                                                     row.bounds.width, row.bounds.height}))
                << row.name;
        }
        EXPECT_EQ(Text(FindControl(about, "Label2")), "Original Manual For DUNQ");
        EXPECT_EQ(Text(FindControl(about, "Memo1")),
                  "DUNQ means Velmora Audio Toolkit\r\nand allows you to import / export\r\n"
                  "Velmora Audio SFX \r\nand Streams (Radio and Sounds)");
        ASSERT_TRUE(CloseForm(about));
        // The next round clicks a button of the main window, which must be enabled again by then.
        ASSERT_TRUE(WaitUntil([&] { return !IsVisible(about) && IsEnabled(main); }));
    }
    EXPECT_TRUE(Quit());
}

} // namespace
} // namespace kvb::e2e
