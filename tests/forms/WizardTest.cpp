// The five steps: what each event shows, stores and captions, and what a restart brings back.
#include "tests/forms/MainFormFixture.h"
#include "paths/PathHelpers.h"

#include <windows.h>

#include <functional>

namespace kvb::test {
namespace {

// The expected short form is asked of the test host, not written out, because the short name of a
// temporary folder depends on the volume it lies on.
std::string ShortOf(const std::string& path) {
    return Ansi(ShortFormOf(TestHost(), Wide(path)).path);
}

// What config.ini keeps of a chosen folder: its long form.
std::string LongOf(const std::string& path) {
    return Ansi(TestHost().LongPath(Wide(path)));
}

// The line break in front of the key makes it match only at the start of a line. In
// "[config]\r\noption=extract\r\n" the 9 characters "\r\noption=" are found at 8, so the value
// starts at 17 and ends before the break at 24. A missing key gives "<absent>", which can't be
// taken for a key with an empty value.
std::string StoredValue(const std::string& config, const std::string& key) {
    const std::string line = "\r\n" + key + "=";
    const auto at = config.find(line);
    if (at == std::string::npos) {
        return "<absent>";
    }
    const auto start = at + line.size();
    return config.substr(start, config.find("\r\n", start) - start);
}

struct Visibility {
    bool gp2, gp3, gpx, gp5, start, debug;
    friend bool operator==(const Visibility&, const Visibility&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Visibility& v) {
        return out << "GP2=" << v.gp2 << " GP3=" << v.gp3 << " GPX=" << v.gpx << " GP5=" << v.gp5
                   << " Start=" << v.start << " Debug=" << v.debug;
    }
};

Visibility VisibilityOf(TFrmMain& form) {
    // Keep the order of the fields, which the tables below also fill by position: all six are
    // bool, so two swapped entries would still compile and be checked against the wrong control.
    return {form.GP2.Visible(), form.GP3.Visible(),      form.GPX.Visible(),
            form.GP5.Visible(), form.CmdStart.Visible(), form.CmdDebug.Visible()};
}

// One row of the event table: before brings a fresh form to the state the event needs, and only
// event is judged. A row that sets storedKey needs storedValue too.
struct EffectCase {
    const char* name;
    std::function<void(TFrmMain&)> before;
    std::function<void(TFrmMain&)> event;
    Visibility visible;
    const char* actionState;
    const char* storedKey; // nullptr: this event stores nothing of its own
    const char* storedValue;
    // CTest's list and a failure name the case, not its bytes.
    friend void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }
};

void Nothing(TFrmMain&) {}
void ChooseExtractSfx(TFrmMain& f) {
    Click(f.OptEXTRACT);
    Click(f.OptSFX);
}

// GameTextTyped and GameFieldLeft type the same text and expect the same form; they differ in the
// config, which changes only when the field is left. Method rows expect Start and Debug hidden,
// and clicking a bank shows both.
const EffectCase EffectCases[] = {
    {"GameTextTyped",
     Nothing,
     [](TFrmMain& f) { Type(f.TxtDossZRK, "C:\\"); },
     {true, false, false, false, false, true},
     "Extract/Import",
     nullptr,
     nullptr},
    {"GameFieldLeft",
     [](TFrmMain& f) {
         // The field needs the focus before the event: moving to CmdAbout is an exit from this
         // field only if the focus was in it.
         FocusOn(f.TxtDossZRK);
         Type(f.TxtDossZRK, "C:\\");
     },
     [](TFrmMain& f) { FocusOn(f.CmdAbout); },
     {true, false, false, false, false, true},
     "Extract/Import",
     "dossier",
     "C:\\"},
    {"Extract",
     Nothing,
     [](TFrmMain& f) { Click(f.OptEXTRACT); },
     {false, true, true, false, false, true},
     "Extract",
     "option",
     "extract"},
    {"Import",
     Nothing,
     [](TFrmMain& f) { Click(f.OptIMPORT); },
     {false, true, true, false, false, true},
     "Import",
     "option",
     "import"},
    {"Stream",
     [](TFrmMain& f) { Click(f.OptIMPORT); },
     [](TFrmMain& f) { Click(f.OptSTREAM); },
     {false, true, true, true, false, false},
     "Import",
     "method",
     "stream"},
    {"Sfx",
     [](TFrmMain& f) { Click(f.OptEXTRACT); },
     [](TFrmMain& f) { Click(f.OptSFX); },
     {false, true, true, true, false, false},
     "Extract",
     "method",
     "sfx"},
    {"BankAfterExtract",
     ChooseExtractSfx,
     [](TFrmMain& f) { ClickListItem(f.LstFiles, 1); },
     {false, true, true, true, true, true},
     "Extract",
     nullptr,
     nullptr},
    {"BankAfterImport",
     [](TFrmMain& f) {
         Click(f.OptIMPORT);
         Click(f.OptSTREAM);
     },
     [](TFrmMain& f) { ClickListItem(f.LstFiles, 0); },
     {false, true, true, true, true, true},
     "Import",
     nullptr,
     nullptr},
    {"KeyInListWithoutSelection",
     ChooseExtractSfx,
     [](TFrmMain& f) {
         // The key goes to the list with no item clicked. The row differs from BankAfterExtract in
         // one flag: Start shows, but Debug does not.
         FocusOn(f.LstFiles);
         ::SendMessageA(static_cast<HWND>(f.LstFiles.Handle()), WM_CHAR, 'q', 1);
     },
     {false, true, true, true, true, false},
     "Extract",
     nullptr,
     nullptr},
    {"MethodAfterBankHidesStartKeepsCaption",
     [](TFrmMain& f) {
         // The bank click comes first because it shows Start and Debug; their two false flags in
         // this row then prove that the method click hid them, not that they were never shown.
         ChooseExtractSfx(f);
         ClickListItem(f.LstFiles, 2);
     },
     [](TFrmMain& f) { Click(f.OptSTREAM); },
     {false, true, true, true, false, false},
     "Extract",
     "method",
     "stream"},
};

class WizardEffects : public MainFormTest, public ::testing::WithParamInterface<EffectCase> {};

// The config is read once before has run, so choices made on the way don't count as the event's.
// With a key, only that key's value is compared; without one, the file must stay the same byte for
// byte.
TEST_P(WizardEffects, ShowsCaptionsAndStores) {
    TFrmMain& form = Start();
    GetParam().before(form);
    const std::string configBefore = ConfigBytes();
    GetParam().event(form);
    Pump();
    EXPECT_EQ(VisibilityOf(form), GetParam().visible);
    EXPECT_EQ(form.ActionState(), GetParam().actionState);
    if (GetParam().storedKey) {
        EXPECT_EQ(StoredValue(ConfigBytes(), GetParam().storedKey), GetParam().storedValue);
    } else {
        EXPECT_EQ(ConfigBytes(), configBefore);
    }
}

// The row's name becomes the end of the test's name, so GoogleTest needs it to be unique in the
// table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Events, WizardEffects, ::testing::ValuesIn(EffectCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Wizard = MainFormTest;

TEST_F(Wizard, FirstRunShowsTheDefaultWorkFolderAndStoresNothing) {
    TFrmMain& form = Start();
    EXPECT_EQ(form.TxtDossZRK.Text(), "");
    EXPECT_EQ(form.TxtDoss.Text(), "C:\\Temp");
    EXPECT_FALSE(form.OptEXTRACT.Checked() || form.OptIMPORT.Checked() || form.OptSFX.Checked() ||
                 form.OptSTREAM.Checked());
    EXPECT_EQ(ConfigBytes(), "");
}

// A drive not plugged in at start leaves both saved folders in the file.
TEST_F(Wizard, RestartKeepsSavedFoldersThatAreMissingNow) {
    // Q: must not be a drive of the machine that runs the test. The whole file is compared, so
    // neither folder may be dropped, emptied or rewritten in another form.
    const std::string saved = "[config]\r\ndossier=Q:\\Games\r\ndossexportimport=Q:\\Mods\r\n";
    for (int start = 0; start < 2; ++start) {
        TFrmMain& form = Start(saved);
        EXPECT_EQ(form.TxtDossZRK.Text(), "Q:\\Games");
        EXPECT_EQ(form.TxtDoss.Text(), "Q:\\Mods");
        EXPECT_EQ(ConfigBytes(), saved);
        gui::Application::Instance().DestroyForms(); // the close box
    }
}

// The folders a typed path passes through are not chosen: only the folder in the field when it
// is left, and a text that names none leaves the saved folder alone.
TEST_F(Wizard, ATypedWorkFolderIsStoredOnlyWhenTheFieldIsLeft) {
    TempFolder work("kvb work");
    TempFolder saved("kvb saved work");
    TFrmMain& form = Start("[config]\r\ndossexportimport=" + saved.Path() + "\r\n");
    Click(form.OptEXTRACT);
    FocusOn(form.TxtDoss);
    form.TxtDoss.SetText("");
    for (char c : work.Path()) {
        Type(form.TxtDoss, std::string(1, c));
        ASSERT_EQ(StoredValue(ConfigBytes(), "dossexportimport"), saved.Path())
            << form.TxtDoss.Text();
    }
    FocusOn(form.CmdAbout);
    EXPECT_EQ(form.TxtDoss.Text(), ShortOf(work.Path()));
    EXPECT_EQ(StoredValue(ConfigBytes(), "dossexportimport"), LongOf(work.Path()));

    // None of the three texts names a folder. Leaving the field empties it each time, yet the file
    // keeps work, stored above, and doesn't go back to saved.
    for (const std::string& text : {work / "missing", std::string(), std::string(" ")}) {
        FocusOn(form.TxtDoss);
        form.TxtDoss.SetText(text);
        FocusOn(form.CmdAbout);
        EXPECT_EQ(form.TxtDoss.Text(), "");
        EXPECT_EQ(StoredValue(ConfigBytes(), "dossexportimport"), LongOf(work.Path())) << text;
    }
}

TEST_F(Wizard, ATypedGameFolderIsRememberedAndComesBack) {
    TempFolder game("kvb game folder");
    {
        TFrmMain& form = Start();
        FocusOn(form.TxtDossZRK);
        Type(form.TxtDossZRK, game.Path());
        EXPECT_EQ(StoredValue(ConfigBytes(), "dossier"), "<absent>") << "not while typing";
        FocusOn(form.CmdAbout);
        EXPECT_EQ(StoredValue(ConfigBytes(), "dossier"), LongOf(game.Path()));
        gui::Application::Instance().DestroyForms(); // the close box: nothing released
    }
    // No config text is passed, so this start uses the file the first run left. That holds the
    // long form, and the field shows it short again.
    TFrmMain& restarted = Start();
    EXPECT_EQ(restarted.TxtDossZRK.Text(), ShortOf(game.Path()));
    EXPECT_TRUE(restarted.GP2.Visible());
}

TEST_F(Wizard, LeavingTheFoldersTurnsThemShort) {
    TempFolder game("kvb game folder");
    TFrmMain& form = Start();
    FocusOn(form.TxtDossZRK);
    Type(form.TxtDossZRK, game.Path());
    FocusOn(form.TxtDoss);
    EXPECT_EQ(form.TxtDossZRK.Text(), ShortOf(game.Path()));

    // The focus is in TxtDoss now, so setting this text is no exit from TxtDossZRK; the focus has
    // to go in and out again before the missing folder is cleared.
    form.TxtDossZRK.SetText(game / "missing");
    FocusOn(form.TxtDossZRK);
    FocusOn(form.TxtDoss);
    EXPECT_EQ(form.TxtDossZRK.Text(), "");
    EXPECT_TRUE(form.GP2.Visible()); // never hidden again

    form.TxtDoss.SetText(game.Path());
    FocusOn(form.CmdQuit);
    EXPECT_EQ(form.TxtDoss.Text(), ShortOf(game.Path()));
    EXPECT_EQ(StoredValue(ConfigBytes(), "dossexportimport"), LongOf(game.Path()));
}

TEST_F(Wizard, GamePickerShowsTheShortFormAndStoresTheLongForm) {
    // The folder's name holds spaces, which a short name can't, so on a volume that makes short
    // names the two forms differ and a mix-up of field and file shows.
    TempFolder game("kvb game folder");
    TFrmMain& form = Start();
    // The answer must be queued before the click, as the picker takes it during the click; an
    // empty queue means cancel.
    TestHost().pickerAnswers.push_back(Wide(game.Path()));
    Click(form.CmdParcour);
    ASSERT_EQ(TestHost().pickerCalls.size(), 1u);
    EXPECT_EQ(TestHost().pickerCalls[0].title, "Choose the folder where ZRK Velmora is installed");
    EXPECT_EQ(TestHost().pickerCalls[0].initialFolder, L""); // the empty field names no folder
    EXPECT_EQ(TestHost().pickerCalls[0].owner, form.Handle());
    EXPECT_EQ(form.TxtDossZRK.Text(), ShortOf(game.Path()));
    EXPECT_EQ(StoredValue(ConfigBytes(), "dossier"), LongOf(game.Path()));
    EXPECT_TRUE(form.GP2.Visible());
}

// No answer is queued, so both clicks cancel. The result then depends on the text already in the
// field: a missing folder is neither stored nor cleared, while an existing one is stored long and
// shown short.
TEST_F(Wizard, GamePickerCancelled) {
    TempFolder game("kvb game folder");
    TFrmMain& form = Start();
    FocusOn(form.CmdAbout); // so that no exit from the field rewrites it first
    form.TxtDossZRK.SetText(game / "missing");
    Click(form.CmdParcour); // cancel with a missing folder: nothing stored
    EXPECT_EQ(StoredValue(ConfigBytes(), "dossier"), "<absent>");
    EXPECT_EQ(form.TxtDossZRK.Text(), game / "missing");

    form.TxtDossZRK.SetText(game.Path());
    Click(form.CmdParcour); // cancel with an existing folder stores it again
    EXPECT_EQ(TestHost().pickerCalls.back().initialFolder, Wide(game.Path()));
    EXPECT_EQ(StoredValue(ConfigBytes(), "dossier"), LongOf(game.Path()));
    EXPECT_EQ(form.TxtDossZRK.Text(), ShortOf(game.Path()));
}

TEST_F(Wizard, WorkPickerKeepsTheLongFormInTheFile) {
    TempFolder work("kvb work folder");
    TFrmMain& form = Start();
    Click(form.OptEXTRACT);
    TestHost().pickerAnswers.push_back(Wide(work.Path()));
    Click(form.CmdParcour2);
    EXPECT_EQ(
        TestHost().pickerCalls.back().title,
        "Choose the folder where you want to export/import the SFX and streams. you will edit "
        "sounds in this folder and then reimport");
    EXPECT_EQ(form.TxtDoss.Text(), ShortOf(work.Path()));
    EXPECT_EQ(StoredValue(ConfigBytes(), "dossexportimport"), work.Path());

    // Cancel: the field's folder stays chosen, and it opened there, named as it was chosen.
    Click(form.CmdParcour2);
    EXPECT_EQ(TestHost().pickerCalls.back().initialFolder, Wide(work.Path()));
    EXPECT_EQ(StoredValue(ConfigBytes(), "dossexportimport"), work.Path());
}

// The trailing backslash must survive and the missing folder must not stop the call. The second
// call gets C:\Temp, the folder a first run shows.
TEST_F(Wizard, GoButtonsExploreTheUnchangedText) {
    TFrmMain& form = Start();
    FocusOn(form.CmdAbout); // so that no exit from the field rewrites it first
    form.TxtDossZRK.SetText("D:\\Games\\missing\\");
    Click(form.CmdGoDossZRK);
    Click(form.OptEXTRACT);
    Click(form.CmdGoDoss);
    ASSERT_EQ(TestHost().shellCalls.size(), 2u);
    for (const ShellCall& call : TestHost().shellCalls) {
        EXPECT_EQ(call.verb, "explore");
        EXPECT_EQ(call.owner, nullptr);
        EXPECT_EQ(call.show, ShowCommand::Normal);
        EXPECT_EQ(call.parameters, "");
    }
    EXPECT_EQ(TestHost().shellCalls[0].file, L"D:\\Games\\missing\\");
    EXPECT_EQ(TestHost().shellCalls[1].file, L"C:\\Temp");
}

TEST_F(Wizard, BankListsRefillAndDropTheSelection) {
    TFrmMain& form = Start();
    Click(form.OptEXTRACT);
    Click(form.OptSTREAM);
    ASSERT_EQ(form.LstFiles.Count(), 16);
    EXPECT_EQ(form.LstFiles.Item(0), "AA");
    EXPECT_EQ(form.LstFiles.Item(15), "TK");
    ClickListItem(form.LstFiles, 3);
    EXPECT_EQ(form.LstFiles.ItemIndex(), 3);
    Click(form.OptSFX);
    ASSERT_EQ(form.LstFiles.Count(), 9);
    EXPECT_EQ(form.LstFiles.Item(1), "GENRL");
    // Index 3 would still be valid in a list of 9, so -1 shows that the refill drops the
    // selection, not that it fell out of range.
    EXPECT_EQ(form.LstFiles.ItemIndex(), -1);
    form.OptSFX.SetChecked(false);
    form.OptSFX.SetChecked(true); // the same method again: still 9, not 18
    EXPECT_EQ(form.LstFiles.Count(), 9);
}

// The saved method alone fills the list, so a bank can be clicked with neither option checked. The
// caption must then be Extract, not the Extract/Import that the restart table expects without an
// option.
TEST_F(Wizard, ABankWithNoOptionCaptionsExtract) {
    TFrmMain& form = Start("[config]\r\nmethod=sfx\r\n");
    ClickListItem(form.LstFiles, 0);
    EXPECT_EQ(form.ActionState(), "Extract");
    EXPECT_TRUE(form.CmdStart.Visible());
}

// A null config means that no file is there at the start. banks is the length of the restored
// list: 16 for stream, 9 for sfx, 0 when no method is saved.
struct RestartCase {
    const char* name;
    const char* config;
    Visibility visible;
    const char* actionState;
    int banks;
    // CTest's list and a failure name the case, not its bytes.
    friend void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.name; }
};

// The saved words are matched with their case: Import with a capital leaves the form as if there
// were no file. GP2 shows in ImportStream, which saves a dossier, and not in ExtractSfx, which
// saves none. Start and Debug stay hidden in both, as no bank is restored.
const RestartCase RestartCases[] = {
    {"NoFile", nullptr, {false, false, false, false, false, true}, "Extract/Import", 0},
    {"CapitalImportRestoresNoOption",
     "[config]\r\noption=Import\r\n",
     {false, false, false, false, false, true},
     "Extract/Import",
     0},
    {"ImportStream",
     "[config]\r\ndossier=C:\\\r\noption=import\r\nmethod=stream\r\n",
     {true, true, true, true, false, false},
     "Import",
     16},
    {"ExtractSfx",
     "[config]\r\noption=extract\r\nmethod=sfx\r\n",
     {false, true, true, true, false, false},
     "Extract",
     9},
};

class Restart : public MainFormTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(Restart, BringsBackTheStepsReached) {
    const RestartCase& c = GetParam();
    // Both branches are spelled as optional because const char* and nullopt have no common type.
    // The null check guards the conversion, since a std::string can't be built from a null
    // pointer.
    TFrmMain& form = Start(c.config ? std::optional<std::string>(c.config) : std::nullopt);
    EXPECT_EQ(VisibilityOf(form), c.visible);
    EXPECT_EQ(form.ActionState(), c.actionState);
    EXPECT_EQ(form.LstFiles.Count(), c.banks);
    EXPECT_EQ(form.LstFiles.ItemIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(ConfigFiles, Restart, ::testing::ValuesIn(RestartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// saved is a function because the path is known only once the test has made its temporary folder,
// after this table is filled.
struct SavedGameFolderCase {
    const char* name;
    std::function<std::string(const TempFolder& game)> saved;
    // CTest's list and a failure name the case, not its bytes.
    friend void PrintTo(const SavedGameFolderCase& c, std::ostream* out) { *out << c.name; }
};

// A drive not plugged in, a share not mounted, a name too long for a short form: the field
// shows the folder and the file keeps it, for the next start.
const SavedGameFolderCase SavedGameFolderCases[] = {
    {"Present", [](const TempFolder& game) { return ShortOf(game.Path()); }},
    {"MissingForNow", [](const TempFolder& game) { return game / "unplugged drive"; }},
    {"OverTheShortFormLimit",
     [](const TempFolder& game) { return game.Path() + "\\" + std::string(270, 'x'); }},
};

class SavedGameFolder : public MainFormTest,
                        public ::testing::WithParamInterface<SavedGameFolderCase> {};

TEST_P(SavedGameFolder, SurvivesTwoRestarts) {
    TempFolder game("kvb game folder");
    // In the Present case this is the short form, and it must stay short in the file: a start
    // doesn't turn a saved folder long. In the last case the 270 added characters alone exceed
    // MAX_PATH, 260.
    const std::string saved = GetParam().saved(game);
    const std::string config = "[config]\r\ndossier=" + saved + "\r\n";
    for (int start = 0; start < 2; ++start) {
        // Only the first round supplies a config; the second starts from what the first left, so a
        // folder changed or lost by one start shows in the next.
        TFrmMain& form = Start(start == 0 ? std::optional<std::string>(config) : std::nullopt);
        EXPECT_EQ(form.TxtDossZRK.Text(), saved);
        EXPECT_TRUE(form.GP2.Visible());
        EXPECT_EQ(StoredValue(ConfigBytes(), "dossier"), saved);
        gui::Application::Instance().DestroyForms(); // the close box
    }
}

INSTANTIATE_TEST_SUITE_P(Restart, SavedGameFolder, ::testing::ValuesIn(SavedGameFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The folders a typed path passes through are not chosen, nor is the parent that Backspace
// leaves: only the folder in the field when it is left.
TEST_F(Wizard, ATypedGameFolderIsStoredOnlyWhenTheFieldIsLeft) {
    TempFolder game("kvb game folder");
    TempFolder other("kvb other game");
    const std::string saved = ShortOf(game.Path());
    TFrmMain& form = Start("[config]\r\ndossier=" + saved + "\r\n");
    FocusOn(form.TxtDossZRK);
    form.TxtDossZRK.SetText("");
    for (char c : other.Path()) {
        Type(form.TxtDossZRK, std::string(1, c));
        ASSERT_EQ(StoredValue(ConfigBytes(), "dossier"), saved) << form.TxtDossZRK.Text();
    }
    // Six characters are taken off one at a time and the same six are typed again below, so the
    // field holds the whole path once more when it is left.
    for (int back = 0; back < 6; ++back) {
        ::SendMessageA(static_cast<HWND>(form.TxtDossZRK.Handle()), WM_CHAR, VK_BACK, 1);
        ASSERT_EQ(StoredValue(ConfigBytes(), "dossier"), saved) << form.TxtDossZRK.Text();
    }
    Type(form.TxtDossZRK, other.Path().substr(other.Path().size() - 6));
    FocusOn(form.CmdAbout);
    EXPECT_EQ(form.TxtDossZRK.Text(), ShortOf(other.Path()));
    EXPECT_EQ(StoredValue(ConfigBytes(), "dossier"), LongOf(other.Path()));

    for (const std::string& text : {other / "missing", std::string()}) {
        FocusOn(form.TxtDossZRK);
        form.TxtDossZRK.SetText(text);
        FocusOn(form.CmdAbout);
        EXPECT_EQ(form.TxtDossZRK.Text(), "");
        EXPECT_EQ(StoredValue(ConfigBytes(), "dossier"), LongOf(other.Path())) << text;
    }
}

TEST_F(Wizard, RestartStoresTheRestoredChoicesAgain) {
    Start("[config]\r\ndossexportimport=C:\\\r\nmethod=stream\r\noption=import\r\n");
    EXPECT_EQ(ConfigBytes(),
              "[config]\r\ndossexportimport=C:\\\r\nmethod=stream\r\noption=import\r\n");
}

// The config is read after the quit, so what quitting itself may write is not judged. On a running
// form the click on OptIMPORT would store option=import, as the event table shows. The form object
// must outlive the click on CmdQuit, because it is used afterwards.
TEST_F(Wizard, AfterQuitNothingIsWritten) {
    TFrmMain& form = Start();
    Click(form.OptEXTRACT);
    Click(form.CmdQuit);
    const std::string config = ConfigBytes();
    Click(form.OptIMPORT);
    form.TxtDoss.SetText("C:\\");
    EXPECT_EQ(ConfigBytes(), config);
}

} // namespace
} // namespace kvb::test
