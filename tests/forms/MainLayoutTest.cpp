// The live main window against its description, at the DPI this run's Wine prefix reads.
#include "mainform/MainLayout.h"
#include "tests/forms/MainFormFixture.h"

#include <windows.h>

namespace kvb::test {
namespace {

// Rounds to the nearest pixel rather than down: 11 at 120 DPI is 13.75 and gives 14.
int Scaled(int value, int dpi) {
    return ::MulDiv(value, dpi, 96);
}

using MainLayout = MainFormTest;

TEST_F(MainLayout, EveryControlStandsWhereTheTableSays) {
    TFrmMain& form = Start();
    const int dpi = form.CurrentDpi();
    // The checks below scale with dpi and so follow whatever it is; this line catches a run at the
    // wrong DPI.
    EXPECT_EQ(dpi, KVB_EXPECTED_DPI);

    EXPECT_EQ(LiveClientSize(form), (gui::Size{Scaled(325, dpi), Scaled(437, dpi)}));
    for (const gui::ControlSpec& row : MainControls()) {
        SCOPED_TRACE(row.name);
        gui::Control* control = FindByName(form, row.name);
        // Stops the test at a missing control, since the lines below dereference the pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(LiveRect(*control),
                  (gui::Rect{Scaled(row.bounds.left, dpi), Scaled(row.bounds.top, dpi),
                             Scaled(row.bounds.width, dpi), Scaled(row.bounds.height, dpi)}));
        if (row.kind != gui::ControlKind::Edit) { // the edit fields come back from config.ini
            EXPECT_EQ(control->Text(), row.text);
        }
        EXPECT_EQ(control->Visible(), row.visible);
        // A row with no parent sits directly on the form.
        const char* parent = row.parent ? row.parent : "FrmMain";
        EXPECT_EQ(control->Parent()->Name(), parent);
    }
}

TEST_F(MainLayout, ADpiChangeLaysTheFormOutAgain) {
    TFrmMain& form = Start();
    const int dpi = form.CurrentDpi() * 2; // as when the window moves to a denser monitor
    // The outer window rectangle offered with the new DPI. The message is sent, not posted, so the
    // form has handled it before the next check.
    RECT suggested = {0, 0, Scaled(331, dpi), Scaled(466, dpi)};
    ::SendMessageA(static_cast<HWND>(form.Handle()), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form.CurrentDpi(), dpi);
    EXPECT_EQ(LiveRect(form.LstFiles),
              (gui::Rect{Scaled(8, dpi), Scaled(16, dpi), Scaled(310, dpi), Scaled(185, dpi)}));
    EXPECT_EQ(LiveRect(form.CmdQuit),
              (gui::Rect{Scaled(248, dpi), Scaled(405, dpi), Scaled(73, dpi), Scaled(28, dpi)}));
    HFONT font = reinterpret_cast<HFONT>(
        ::SendMessageA(static_cast<HWND>(form.CmdQuit.Handle()), WM_GETFONT, 0, 0));
    LOGFONTA logFont = {};
    ASSERT_TRUE(::GetObjectA(font, sizeof(logFont), &logFont));
    // A negative height sets the size of the characters without the internal leading. When the
    // form starts at 96 DPI, dpi is 192 and the expected height is -22.
    EXPECT_EQ(logFont.lfHeight, -Scaled(11, dpi));
}

TEST_F(MainLayout, TheWindowHasAFixedBorderAndOnlyTheCloseBox) {
    TFrmMain& form = Start();
    const LONG_PTR style = ::GetWindowLongPtrA(static_cast<HWND>(form.Handle()), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    // Without WS_THICKFRAME the border cannot be dragged to a new size.
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_EQ(form.Text(), "KVB (Gui For DUNQ)");
}

} // namespace
} // namespace kvb::test
