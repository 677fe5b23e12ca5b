// The form library's event semantics, driven through real window messages.
#include "gui/Application.h"
#include "gui/Button.h"
#include "gui/Edit.h"
#include "gui/Form.h"
#include "gui/GroupBox.h"
#include "gui/RadioButton.h"
#include "tests/forms/FormsTestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

namespace kvb::test {
namespace {

// Checks which events edits, radio buttons and buttons raise, using a form whose handlers count
// their calls, apart from one that throws. The fixture builds and shows a new form for each test,
// so every counter starts at zero. The tests act on the controls through setters or simulated
// input, then compare the counters with the controls' state. The radios sit in two group boxes, A
// and B in one and C alone in the other, so a test can see whether an effect stays inside its
// group.
class Sample : public gui::Form {
public:
    // The group boxes must be declared before their radios: members initialise in declaration
    // order, and each radio is added with its box as the parent.
    Sample()
        : gui::Form("FrmSample", "Sample", {200, 200}),
          edit(Add<gui::Edit>(*this, "Edit1", gui::Rect{8, 8, 100, 21}, 0)),
          left(Add<gui::GroupBox>(*this, "Left", gui::Rect{0, 40, 100, 60}, 1, "Left")),
          a(Add<gui::RadioButton>(left, "A", gui::Rect{8, 16, 80, 17}, 0, "A")),
          b(Add<gui::RadioButton>(left, "B", gui::Rect{8, 36, 80, 17}, 1, "B")),
          right(Add<gui::GroupBox>(*this, "Right", gui::Rect{100, 40, 100, 60}, 2, "Right")),
          c(Add<gui::RadioButton>(right, "C", gui::Rect{8, 16, 80, 17}, 0, "C")),
          thrower(Add<gui::Button>(*this, "Thrower", gui::Rect{8, 120, 80, 25}, 3, "Throw")) {
        for (gui::Control* control :
             std::initializer_list<gui::Control*>{&edit, &left, &a, &b, &right, &c, &thrower}) {
            control->SetVisible(true);
        }
        edit.OnChange = [this] { ++changes; };
        a.OnClick = [this] { ++clicksA; };
        b.OnClick = [this] { ++clicksB; };
        c.OnClick = [this] { ++clicksC; };
        thrower.OnClick = [] { throw std::runtime_error("List index out of bounds (-1)"); };
    }
    gui::Edit& edit;
    gui::GroupBox& left;
    gui::RadioButton& a;
    gui::RadioButton& b;
    gui::GroupBox& right;
    gui::RadioButton& c;
    gui::Button& thrower;
    int changes = 0, clicksA = 0, clicksB = 0, clicksC = 0;
};

using GuiLibrary = SampleFormTest<Sample>;

TEST_F(GuiLibrary, SettingATextRaisesChangeOnlyWhenItDiffers) {
    form->edit.SetText("C:\\Temp");
    EXPECT_EQ(form->changes, 1);
    form->edit.SetText("C:\\Temp");
    EXPECT_EQ(form->changes, 1);
    // Clearing the field counts as a change too, since the empty text differs from the one held.
    form->edit.SetText("");
    EXPECT_EQ(form->changes, 2);
}

TEST_F(GuiLibrary, TypingRaisesOneChangePerKey) {
    FocusOn(form->edit);
    Type(form->edit, "C:\\");
    EXPECT_EQ(form->edit.Text(), "C:\\");
    // The literal is three characters, a letter, a colon and one backslash, hence three changes.
    EXPECT_EQ(form->changes, 3);
}

TEST_F(GuiLibrary, CheckingARadioClicksOnceAndUnchecksItsGroupOnly) {
    // C is checked first so that checking A and then B would reveal a group that reaches beyond
    // its box.
    form->c.SetChecked(true);
    form->a.SetChecked(true);
    EXPECT_EQ(form->clicksA, 1);
    form->a.SetChecked(true); // already checked: no click
    EXPECT_EQ(form->clicksA, 1);

    form->b.SetChecked(true);
    EXPECT_EQ(form->clicksB, 1);
    EXPECT_FALSE(form->a.Checked());
    EXPECT_TRUE(form->c.Checked()); // another group box, another group
    EXPECT_EQ(form->clicksC, 1);
}

TEST_F(GuiLibrary, UserClicksOnRadiosRaiseEachClickOnce) {
    Click(form->a);
    EXPECT_TRUE(form->a.Checked());
    EXPECT_EQ(form->clicksA, 1);
    Click(form->a); // a click on the checked button changes nothing
    EXPECT_EQ(form->clicksA, 1);
    Click(form->b);
    EXPECT_EQ(form->clicksB, 1);
    EXPECT_FALSE(form->a.Checked());
}

TEST_F(GuiLibrary, ARadioGroupIsOneTabStopItsCheckedButtonOrElseItsFirst) {
    // Reads the live window styles and joins the names of the radios that are tab stops: "AC"
    // means A and C have the style and B does not.
    const auto stops = [this] {
        std::string names;
        for (const gui::RadioButton* radio : {&form->a, &form->b, &form->c}) {
            const auto style = ::GetWindowLongPtrA(static_cast<HWND>(radio->Handle()), GWL_STYLE);
            names += (style & WS_TABSTOP) ? radio->Name() : "";
        }
        return names;
    };
    EXPECT_EQ(stops(), "AC");
    form->b.SetChecked(true);
    EXPECT_EQ(stops(), "BC");
    form->a.SetChecked(true);
    EXPECT_EQ(stops(), "AC");
    // With nothing checked in the group, A keeps the stop as its first button.
    form->a.SetChecked(false);
    EXPECT_EQ(stops(), "AC");
}

TEST_F(GuiLibrary, ArrowsMoveThroughTheGroupAndClickWhatTheyReach) {
    FocusOn(form->a);
    // The click counts are running totals after each move. Focusing A clicks nothing, so the first
    // Down gives 0 and 1; the second wraps from B to A and gives 1 and 1.
    const struct {
        unsigned key;
        gui::RadioButton* reached;
        int clicksA, clicksB;
    } moves[] = {
        {VK_DOWN, &form->b, 0, 1}, {VK_DOWN, &form->a, 1, 1}, // round to the first again
        {VK_LEFT, &form->b, 1, 2}, {VK_RIGHT, &form->a, 2, 2}, {VK_UP, &form->b, 2, 3},
    };
    // Each key goes to the button the previous move reached, so the rows depend on their order.
    gui::RadioButton* focused = &form->a;
    for (const auto& move : moves) {
        SCOPED_TRACE(move.key);
        PressKey(*focused, move.key);
        focused = move.reached;
        EXPECT_TRUE(move.reached->Focused());
        EXPECT_TRUE(move.reached->Checked());
        EXPECT_EQ(form->clicksA, move.clicksA);
        EXPECT_EQ(form->clicksB, move.clicksB);
    }
    EXPECT_EQ(form->clicksC, 0) << "another group";
    // A hidden button is passed over: alone, the checked button stays.
    form->a.SetVisible(false);
    // B has the focus and the check from the last move, and its count stays at 3.
    PressKey(form->b, VK_DOWN);
    EXPECT_TRUE(form->b.Focused());
    EXPECT_EQ(form->clicksB, 3);
}

TEST_F(GuiLibrary, AnExceptionInAHandlerIsReportedAndTheLoopGoesOn) {
    Click(form->thrower);
    // Stops the test here if no message was recorded, because the next line reads the first one.
    ASSERT_EQ(TestHost().messages.size(), 1u);
    EXPECT_EQ(TestHost().messages[0], "KVB (Gui For DUNQ)|List index out of bounds (-1)");
    // Still alive: the next event is handled as usual.
    Click(form->a);
    EXPECT_EQ(form->clicksA, 1);
}

TEST_F(GuiLibrary, ControlsKnowTheirNames) {
    EXPECT_EQ(form->Name(), "FrmSample");
    EXPECT_EQ(form->edit.Name(), "Edit1");
    // The owner is the form itself, even though A's parent is a group box.
    EXPECT_EQ(&form->a.OwnerForm(), form);
}

} // namespace
} // namespace kvb::test
