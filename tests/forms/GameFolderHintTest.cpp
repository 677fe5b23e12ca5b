// The hint under the game folder field: a balloon when the folder left there, picked or
// dropped holds none of the game's lookup tables, gone when the field is entered or changed.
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

class GameFolderHint : public MainFormTest, public ::testing::WithParamInterface<HintCase> {
protected:
    TempFolder game{"kvb game"};
};

TEST_P(GameFolderHint, ShowsOnlyForAFolderWithoutTheLookupTables) {
    const HintCase& c = GetParam();
    if (c.lookupTable) {
        game.MakeFolder("audio\\CONFIG");
        game.WriteFile(c.lookupTable, "lookup");
    }
    TFrmMain& form = Start();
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
    const gui::BalloonTip& hint = form.GameFolderHint();
    ASSERT_EQ(hint.Shown(), c.shown);
    if (!c.shown) {
        return;
    }
    EXPECT_EQ(hint.Title(), "Is this the game's folder?");
    EXPECT_EQ(hint.Text(), L"This folder holds no audio\\CONFIG\\BankLkup.dat. Choose the folder "
                           L"where ZRK Velmora is installed: the one that holds the audio folder.");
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

TEST_F(GameFolderHint, GoesWhenTheTextChangesAndDoesNotBlockAnything) {
    TFrmMain& form = Start();
    TestHost().pickerAnswers.push_back(Wide(game.Path()));
    Click(form.CmdParcour);
    ASSERT_TRUE(form.GameFolderHint().Shown());
    // A hint only: the folder is taken as picked.
    EXPECT_EQ(form.TxtDossZRK.WideText(), ShortFormOf(TestHost(), Wide(game.Path())).path);
    EXPECT_TRUE(form.GP2.Visible());
    form.TxtDossZRK.SetText("C:\\");
    EXPECT_FALSE(form.GameFolderHint().Shown());
}

} // namespace
} // namespace kvb::test
