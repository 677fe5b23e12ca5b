/*
 * Runs the driver against a live probe program, in both directions: what the driver reads must
 * match the probe's known form, and what it sends must show up in the probe's controls or in the
 * label LblLast. Each test has its own fixture and so a newly started probe, with no event or
 * selection left by another test. Most labels are read straight after the action, which requires
 * the driver call to return only once the probe has handled it; LastEventIs waits where the event
 * may come later.
 */
#include "tests/e2e/driver/ProbeFixture.h"

namespace kvb::e2e {
namespace {

constexpr unsigned AbsentMs = 300; // how long a test waits for something that must not come

TEST_F(ProbeTest, ControlsAreFoundByNameAtAnyDepth) {
    struct Case {
        const char* name;
        const char* parent;
    };
    // OptTwo and LstItems sit inside GP1, so a search of the form's direct children alone would
    // miss them.
    for (const Case& c : {Case{"TxtInput", "FrmProbe"}, Case{"GP1", "FrmProbe"},
                          Case{"OptTwo", "GP1"}, Case{"LstItems", "GP1"}}) {
        HWND control = FindControl(form, c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(ControlName(control), c.name);
        EXPECT_EQ(ControlName(::GetParent(control)), c.parent) << c.name;
    }
    EXPECT_EQ(FindControl(form, "CmdNone"), nullptr);
    EXPECT_EQ(ControlName(form), "FrmProbe");
}

TEST_F(ProbeTest, FormsAreFoundOnlyInTheirProcessAndHiddenOnesOnRequest) {
    // The hidden form is there from the start, but the default search passes it over; the `false`
    // in the next call lets it be found.
    EXPECT_EQ(WaitForWindow(probe.Id(), "FrmHidden", AbsentMs), nullptr);
    HWND hidden = WaitForWindow(probe.Id(), "FrmHidden", AbsentMs, false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(IsVisible(hidden));
    EXPECT_EQ(WaitForWindow(probe.Id(), "FrmNone", AbsentMs, false), nullptr);
    // The name is right but the process is the test's own, so a match here would mean the process
    // id is ignored.
    EXPECT_EQ(WaitForWindow(::GetCurrentProcessId(), "FrmProbe", AbsentMs, false), nullptr);
}

TEST_F(ProbeTest, TextsAndStatesReadAsShown) {
    struct Case {
        const char* name;
        const char* text;
        bool visible;
        bool enabled;
    };
    for (const Case& c :
         {Case{"TxtInput", "start", true, true}, Case{"CmdHello", "Hello", true, true},
          Case{"CmdOff", "Off", true, false}, Case{"CmdHidden", "Hidden", false, true},
          Case{"GP1", "Options", true, true}}) {
        HWND control = Control(c.name);
        EXPECT_EQ(Text(control), c.text) << c.name;
        EXPECT_EQ(IsVisible(control), c.visible) << c.name;
        EXPECT_EQ(IsEnabled(control), c.enabled) << c.name;
    }
    EXPECT_EQ(Text(form), "Driver probe");
    EXPECT_TRUE(IsChecked(Control("OptOne")));
    EXPECT_FALSE(IsChecked(Control("OptTwo")));
    EXPECT_TRUE(WindowStyle(Control("LstItems")) & LBS_NOTIFY);
    EXPECT_EQ(ControlName(FocusedControl(form)), "TxtInput");
}

TEST_F(ProbeTest, RectanglesAreInTheParentsClientArea) {
    EXPECT_EQ(RectInParent(Control("TxtInput")), (Bounds{10, 10, 150, 22}));
    // OptTwo's position counts from GP1, its parent, not from the form.
    EXPECT_EQ(RectInParent(Control("OptTwo")), (Bounds{10, 45, 100, 20})) << "inside GP1";
    EXPECT_EQ(ClientSize(form), (Size{400, 260}));
}

TEST_F(ProbeTest, ListEntriesAndSelectionRead) {
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) {
        expected.push_back("Item " + std::to_string(i));
    }
    EXPECT_EQ(ListItems(Control("LstItems")), expected);
    // LB_ERR is the list box's answer when nothing is selected.
    EXPECT_EQ(ListSelection(Control("LstItems")), LB_ERR);
}

TEST_F(ProbeTest, TypingAppendsOrReplaces) {
    struct Case {
        Typing typing;
        const char* typed;
        const char* result;
    };
    HWND edit = Control("TxtInput");
    // The cases build on each other in one edit: "start" plus "ed" gives "started", which is
    // replaced by "new text", left alone by an empty append, and cleared by an empty replace.
    // Their order matters.
    for (const Case& c :
         {Case{Typing::Append, "ed", "started"}, Case{Typing::Replace, "new text", "new text"},
          Case{Typing::Append, "", "new text"}, Case{Typing::Replace, "", ""}}) {
        EXPECT_TRUE(TypeText(edit, c.typed, c.typing)) << c.typed;
        EXPECT_EQ(Text(edit), c.result) << c.typed;
    }
    EXPECT_EQ(ControlName(FocusedControl(form)), "TxtInput");
}

TEST_F(ProbeTest, ClickingARadioButtonChecksItAndNotifies) {
    EXPECT_TRUE(Click(Control("OptTwo")));
    EXPECT_TRUE(IsChecked(Control("OptTwo")));
    // The two buttons form one group, so checking OptTwo must clear OptOne, which starts checked.
    EXPECT_FALSE(IsChecked(Control("OptOne")));
    EXPECT_EQ(Text(Control("LblLast")), "clicked OptTwo");
}

TEST_F(ProbeTest, WhatAUserCannotReachCannotBeClicked) {
    for (const char* name : {"CmdOff", "CmdHidden"}) {
        EXPECT_FALSE(Click(Control(name))) << name;
        EXPECT_FALSE(SetFocusTo(Control(name))) << name;
    }
    // Still empty, so neither attempt reached the probe as an event.
    EXPECT_EQ(Text(Control("LblLast")), "");
}

TEST_F(ProbeTest, DroppedFilesArriveAsTheReceiversOwnDropBlock) {
    EXPECT_TRUE(DropFiles(form, {L"C:\\first folder", L"C:\\second"}));
    // The probe reports the number of paths and the first one, which shows that the whole list
    // crossed into its process.
    EXPECT_EQ(Text(Control("LblLast")), "dropped 2: C:\\first folder");
    EXPECT_FALSE(DropFiles(Control("CmdHidden"), {L"C:\\"})); // nothing to drop it on
}

TEST_F(ProbeTest, SelectingAListEntryNotifiesTheParent) {
    HWND list = Control("LstItems");
    for (int index : {0, 15, 19}) { // 15 and 19 lie below the visible part
        EXPECT_TRUE(SelectListItem(list, index)) << index;
        EXPECT_EQ(ListSelection(list), index);
        // The pointer stays where the click was, so no move the system sends can select
        // another entry.
        POINT pointer{};
        ASSERT_TRUE(::GetCursorPos(&pointer));
        ASSERT_TRUE(::ScreenToClient(list, &pointer));
        const LRESULT under =
            ::SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(pointer.x, pointer.y));
        // LB_ITEMFROMPOINT gives the nearest entry in the low word even for a point outside, and
        // the high word is 0 only inside the client area, so both are checked.
        EXPECT_EQ(LOWORD(under), index);
        EXPECT_EQ(HIWORD(under), 0) << "the pointer is outside the list";
        EXPECT_EQ(Text(Control("LblLast")), "selected " + std::to_string(index));
    }
    // The indexes run from 0 to 19, so 20 must be refused and the last selection kept.
    EXPECT_FALSE(SelectListItem(list, 20));
    EXPECT_EQ(ListSelection(list), 19);
}

TEST_F(ProbeTest, TabAndShiftTabGoThroughTheDialogNavigation) {
    ASSERT_TRUE(SetFocusTo(Control("TxtInput")));
    EXPECT_TRUE(PressKey(form, VK_TAB));
    EXPECT_EQ(ControlName(FocusedControl(form)), "CmdHello");
    EXPECT_TRUE(PressKey(form, VK_TAB));
    EXPECT_EQ(ControlName(FocusedControl(form)), "CmdCopy");
    // Shift+Tab goes one step back from CmdCopy, so the modifier must be seen by the dialog's
    // navigation and not only by the control.
    EXPECT_TRUE(PressKey(form, VK_TAB, Modifier::Shift));
    EXPECT_EQ(ControlName(FocusedControl(form)), "CmdHello");
}

TEST_F(ProbeTest, KeysGoToTheFocusedControl) {
    HWND list = Control("LstItems");
    // Selecting the entry also leaves the focus on the list, so the key sent through the form
    // moves the selection from 3 to 4.
    ASSERT_TRUE(SelectListItem(list, 3));
    EXPECT_TRUE(PressKey(form, VK_DOWN));
    EXPECT_EQ(ListSelection(list), 4);
    EXPECT_EQ(Text(Control("LblLast")), "selected 4");
}

TEST_F(ProbeTest, CharacterKeysAreTranslatedWithTheModifierHeld) {
    HWND edit = Control("TxtInput");
    ASSERT_TRUE(TypeText(edit, "", Typing::Replace));
    // Letter keys have the capital's code whatever the case typed, so 'K' and 'V' differ only by
    // Shift. The small "v" also shows that Shift is not still held after the first key.
    EXPECT_TRUE(PressKey(form, 'K', Modifier::Shift));
    EXPECT_TRUE(PressKey(form, 'V'));
    EXPECT_EQ(Text(edit), "Kv");
}

TEST_F(ProbeTest, AMessageBoxIsReadAndAnswered) {
    struct Case {
        int button;
        const char* event;
    };
    // The probe reports the id of the button pressed: IDOK is 1 and IDCANCEL is 2. The second pass
    // also shows that a box can be opened again after an answer.
    for (const Case& c : {Case{IDOK, "answered 1"}, Case{IDCANCEL, "answered 2"}}) {
        EXPECT_TRUE(NoMessageBoxFor(probe.Id(), AbsentMs));
        ASSERT_TRUE(Click(Control("CmdHello"))) << "a modal box must not block the click";
        EXPECT_EQ(WaitForMessageBox(probe.Id(), "Other title", AbsentMs), std::nullopt);
        const std::optional<MessageBoxInfo> box = WaitForMessageBox(probe.Id(), "Probe");
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->title, "Probe");
        EXPECT_EQ(box->text, "Hello from the probe");
        EXPECT_EQ(box->buttonIds, (std::vector<int>{IDOK, IDCANCEL}));
        EXPECT_FALSE(NoMessageBoxFor(probe.Id(), AbsentMs));

        // Answer finds no such button and returns false without a click, so the box must still be
        // there for the real answer.
        EXPECT_FALSE(Answer(*box, IDYES)) << "the box has no such button";
        EXPECT_TRUE(::IsWindow(box->window));
        EXPECT_TRUE(Answer(*box, c.button));
        // Answer returns when the box's window is gone, which can be before the probe has written
        // its label, hence the wait.
        EXPECT_TRUE(LastEventIs(c.event));
    }
}

TEST_F(ProbeTest, TheClipboardCarriesTextBetweenProcesses) {
    ASSERT_TRUE(SetClipboardText("put there by the test"));
    EXPECT_EQ(ClipboardText(), "put there by the test");
    ASSERT_TRUE(TypeText(Control("TxtInput"), "copied by the probe", Typing::Replace));
    ASSERT_TRUE(Click(Control("CmdCopy")));
    // Without this wait the clipboard could still hold the text the test put there.
    ASSERT_TRUE(LastEventIs("copied"));
    EXPECT_EQ(ClipboardText(), "copied by the probe");
}

TEST_F(ProbeTest, TheCloseBoxEndsTheProgramNormally) {
    EXPECT_TRUE(CloseForm(form));
    EXPECT_TRUE(probe.WaitForExit());
    // ExitCode gives nothing while the process runs, so the wait above has to come first.
    EXPECT_EQ(probe.ExitCode(), 3u) << "the probe's own exit code, not a kill's";
    // The form went with its process, so a second close has no window to act on.
    EXPECT_FALSE(CloseForm(form));
}

} // namespace
} // namespace kvb::e2e
