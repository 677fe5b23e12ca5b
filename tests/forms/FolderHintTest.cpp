// The balloon under a folder field: when the game folder left there, picked or dropped holds
// none of the game's lookup tables, and when leaving either field emptied it; gone when a field
// is entered or changed, and before a picker or a message box opens.
#include "tests/forms/BalloonReading.h"
#include "tests/forms/MainFormFixture.h"
#include "tests/forms/ShellInput.h"

#include <windows.h>

#include <functional>
#include <ostream>

namespace kvb::test {
namespace {

enum class Trigger { LeaveField, Pick, Drop };

struct HintCase {
    const char* name;
    Trigger trigger;
    // What the game folder holds below it, made before the trigger; nullptr: nothing.
    const char* lookupTable;
    bool leaveEmpty; // the field is left empty instead
    bool shown;
    friend void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }
};

const HintCase HintCases[] = {
    {"NoLookupTablesLeavingTheField", Trigger::LeaveField, nullptr, false, true},
    {"NoLookupTablesPicked", Trigger::Pick, nullptr, false, true},
    {"NoLookupTablesDropped", Trigger::Drop, nullptr, false, true},
    {"SfxLookupTable", Trigger::LeaveField, "audio\\CONFIG\\BankLkup.dat", false, false},
    {"StreamLookupTable", Trigger::Pick, "audio\\CONFIG\\TrakLkup.dat", false, false},
    {"DroppedGameFolder", Trigger::Drop, "audio\\CONFIG\\BankLkup.dat", false, false},
    {"EmptyField", Trigger::LeaveField, nullptr, true, false},
};

class FolderHint : public MainFormTest {
protected:
    TFrmMain& StartWatched() {
        TFrmMain& form = Start();
        AnswerTitleAsWindowsDoes(form.FolderHint().Handle());
        return form;
    }
    TempFolder game{"kvb game"};
};

class GameFolderHint : public FolderHint, public ::testing::WithParamInterface<HintCase> {};

TEST_P(GameFolderHint, ShowsOnlyForAFolderWithoutTheLookupTables) {
    const HintCase& c = GetParam();
    if (c.lookupTable) {
        game.MakeFolder("audio\\CONFIG");
        game.WriteFile(c.lookupTable, "lookup");
    }
    TFrmMain& form = StartWatched();
    const std::wstring folder = Wide(game.Path());
    switch (c.trigger) {
    case Trigger::LeaveField:
        FocusOn(form.TxtDossZRK);
        form.TxtDossZRK.SetText(c.leaveEmpty ? std::wstring() : folder);
        FocusOn(form.CmdAbout);
        break;
    case Trigger::Pick:
        TestHost().pickerAnswers.push_back(folder);
        Click(form.CmdParcour);
        break;
    case Trigger::Drop:
        ASSERT_TRUE(DropFiles(form.TxtDossZRK, {folder}).delivered);
        break;
    }
    const gui::BalloonTip& hint = form.FolderHint();
    ASSERT_EQ(hint.Shown(), c.shown);
    if (!c.shown) {
        return;
    }
    EXPECT_EQ(BalloonTitle(hint.Handle()), L"Is this the game's folder?");
    EXPECT_EQ(BalloonText(hint.Handle()),
              L"This folder holds no audio\\CONFIG\\BankLkup.dat. Choose the folder where ZRK "
              L"Velmora is installed: the one that holds the audio folder.");
    // The stem points at the field: its tip lies on the field's lower edge.
    RECT field = {};
    ::GetWindowRect(static_cast<HWND>(form.TxtDossZRK.Handle()), &field);
    RECT balloon = {};
    ::GetWindowRect(static_cast<HWND>(hint.Handle()), &balloon);
    EXPECT_LE(std::abs(balloon.top - field.bottom), 2) << balloon.top << " vs " << field.bottom;
    EXPECT_LT(balloon.left, field.right);

    FocusOn(form.CmdAbout);
    FocusOn(form.TxtDossZRK); // entering the field takes it away
    EXPECT_FALSE(hint.Shown());
}

INSTANTIATE_TEST_SUITE_P(Folders, GameFolderHint, ::testing::ValuesIn(HintCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderHint, GoesWhenTheGameTextChangesAndDoesNotBlockAnything) {
    TFrmMain& form = Start();
    TestHost().pickerAnswers.push_back(Wide(game.Path()));
    Click(form.CmdParcour);
    ASSERT_TRUE(form.FolderHint().Shown());
    // A hint only: the folder is taken as picked.
    EXPECT_EQ(form.TxtDossZRK.WideText(), ShortFormOf(TestHost(), Wide(game.Path())).path);
    EXPECT_TRUE(form.GP2.Visible());
    form.TxtDossZRK.SetText("C:\\");
    EXPECT_FALSE(form.FolderHint().Shown());
}

// A field left with a text that names no folder: the field empties, and the balloon under it
// says what was typed.
struct EmptiedCase {
    const char* name;
    bool workField;
    const wchar_t* typed; // nullptr: a folder that exists
    bool shown;
    friend void PrintTo(const EmptiedCase& c, std::ostream* out) { *out << c.name; }
};

const EmptiedCase EmptiedCases[] = {
    {"GameFieldMissingFolder", false, L"C:\\Games\\ZRK Velmra", true},
    {"WorkFieldMissingFolder", true, L"C:\\Mods\\\u0141\u00F3d\u017A \u6E38\u620F", true},
    {"WorkFieldExistingFolder", true, nullptr, false},
    {"WorkFieldEmpty", true, L"", false},
};

class EmptiedField : public FolderHint, public ::testing::WithParamInterface<EmptiedCase> {};

TEST_P(EmptiedField, SaysWhatWasTypedAndThatNoSuchFolderExists) {
    const EmptiedCase& c = GetParam();
    game.MakeFolder("audio\\CONFIG");
    game.WriteFile("audio\\CONFIG\\BankLkup.dat", "lookup"); // no game hint to tell apart
    TFrmMain& form = StartWatched();
    Click(form.OptEXTRACT);
    gui::Edit& field = c.workField ? form.TxtDoss : form.TxtDossZRK;
    const std::wstring typed = c.typed ? c.typed : Wide(game.Path());
    FocusOn(field);
    field.SetText(std::wstring());
    TypeWide(field, typed);
    FocusOn(form.CmdAbout);

    const gui::BalloonTip& hint = form.FolderHint();
    ASSERT_EQ(hint.Shown(), c.shown);
    if (!c.shown) {
        return;
    }
    EXPECT_EQ(field.WideText(), L"");
    EXPECT_EQ(BalloonTitle(hint.Handle()), L"There is no such folder");
    EXPECT_EQ(BalloonText(hint.Handle()),
              L"No folder " + typed +
                  L" exists, so the field is empty again. Type the name of an existing folder, or "
                  L"choose one with the button beside the field.");
    RECT anchor = {};
    ::GetWindowRect(static_cast<HWND>(field.Handle()), &anchor);
    RECT balloon = {};
    ::GetWindowRect(static_cast<HWND>(hint.Handle()), &balloon);
    EXPECT_LE(std::abs(balloon.top - anchor.bottom), 2) << balloon.top << " vs " << anchor.bottom;

    FocusOn(field); // entering the field again takes it away
    EXPECT_FALSE(hint.Shown());
}

INSTANTIATE_TEST_SUITE_P(Fields, EmptiedField, ::testing::ValuesIn(EmptiedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "..." pressed straight from a field whose folder has earned a balloon: the picker opens with
// no balloon over it, and so does a message box.
TEST_F(FolderHint, IsGoneBeforeAPickerOrAMessageBoxOpens) {
    TFrmMain& form = Start();
    Click(form.OptEXTRACT);
    bool shownWhileOpen = false;
    TestHost().whileOpen = [&] { shownWhileOpen = form.FolderHint().Shown(); };
    const struct {
        gui::Edit& field;
        std::wstring text;
        gui::Button& button;
    } cases[] = {
        {form.TxtDossZRK, Wide(game.Path()), form.CmdParcour},        // not the game's folder
        {form.TxtDoss, L"C:\\No such work folder", form.CmdParcour2}, // emptied
        {form.TxtDossZRK, Wide(game.Path()), form.CmdDebug},          // nothing to copy: a message
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button.Name());
        FocusOn(c.field);
        c.field.SetText(c.text);
        FocusOn(c.button); // the press takes the focus first: the field is left
        ASSERT_TRUE(form.FolderHint().Shown());
        shownWhileOpen = true;
        Click(c.button);
        EXPECT_FALSE(shownWhileOpen);
    }
    EXPECT_EQ(TestHost().pickerCalls.size(), 2u);
    EXPECT_EQ(TestHost().messages.size(), 1u);
}

} // namespace
} // namespace kvb::test
