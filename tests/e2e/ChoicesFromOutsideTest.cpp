// What KVB remembers of the user's choices, whichever way a choice is made or KVB is left:
// config.ini names the folder chosen last, the field shows it after a restart, and the start
// button runs the operation that is checked.
#include "host/Handles.h"
#include "tests/e2e/KvbSession.h"
#include "tests/fixtures/FixtureLog.h"

#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace kvb::e2e {
namespace {

// One of the two folder steps, as a user and config.ini see it.
struct FolderStep {
    bool game;
    const char* name;
    const char* field;
    const char* group; // takes the step's drops
    const char* saved; // folders in the install
    const char* typed;
    const char* unplugged; // on a drive that is not plugged in
    const char* unpluggedRefusal;
    // CTest's list and a failure name the case, not its bytes.
    friend void PrintTo(const FolderStep& s, std::ostream* out) { *out << s.name; }
};
const FolderStep GameStep{
    .game = true,
    .name = "GameFolder",
    .field = "TxtDossZRK",
    .group = "GP1",
    .saved = "saved game",
    .typed = "typed game",
    .unplugged = "Q:\\ZRK Velmora",
    .unpluggedRefusal = "The game folder Q:\\ZRK Velmora does not exist: choose it in step 1.",
};
const FolderStep WorkStep{
    .game = false,
    .name = "WorkFolder",
    .field = "TxtDoss",
    .group = "GP3",
    .saved = "saved work",
    .typed = "typed work",
    .unplugged = "Q:\\mods",
    .unpluggedRefusal = "The work folder Q:\\mods does not exist: choose it in step 3.",
};

// An SFX operation on one bank, as the window and the toolkit see it.
struct Operation {
    bool import;
    int bank;
    const char* bankName;

    const char* Option() const { return import ? "import" : "extract"; }
    const char* Radio() const { return import ? "OptIMPORT" : "OptEXTRACT"; }
    const char* Ready() const { return import ? "Import" : "Extract"; }
    const char* Busy() const { return import ? "Importing" : "Extracting"; }
    std::string Success() const {
        return std::string("File has been sucessfully ") + (import ? "imported" : "extracted");
    }
    // The toolkit's arguments after argv[0], for the game and work folders as handed over.
    std::vector<std::string> Arguments(const std::string& g, const std::string& w) const {
        const std::string bank = g + "\\audio\\SFX\\" + bankName;
        const std::string table = g + "\\audio\\CONFIG\\BankLkup.dat";
        if (import) {
            return {"-i", bank, w + "\\SFX\\" + bankName + "\\sfx_import.ini", table};
        }
        return {"-e", bank, w + "\\SFX", table};
    }
};
constexpr Operation ExtractGenrl{false, 1, "GENRL"};
constexpr Operation ImportFeet{true, 0, "FEET"};

class ChoicesFromOutside : public KvbTest {
protected:
    void SetUp() override {
        AddToolkit();
        for (const FolderStep& step : {GameStep, WorkStep}) {
            install.MakeFolder(step.saved);
            install.MakeFolder(step.typed);
        }
        install.MakeFolder(std::string(WorkStep.saved) + "\\SFX\\FEET"); // what an import needs
    }

    std::string PathOf(const char* folder) const { return install.FilePath(folder); }
    // config.ini as KVB keeps it, with the folders' values given.
    std::string ConfigWith(const std::string& game, const std::string& work,
                           const char* option = "extract") const {
        return "[config]\r\ndossier=" + game + "\r\ndossexportimport=" + work +
               "\r\noption=" + option + "\r\nmethod=sfx\r\n";
    }
    // A saved folder as config.ini names it: in its long form, as KVB keeps it, or in its
    // short form, as an earlier KVB kept it.
    std::string Saved(const FolderStep& step, bool shortForm = false) const {
        return shortForm ? ShortForm(PathOf(step.saved)) : LongForm(PathOf(step.saved));
    }
    std::string SavedConfig(const char* option = "extract") const {
        return ConfigWith(Saved(GameStep), Saved(WorkStep), option);
    }
    // The saved folders, but the step's given.
    std::string ConfigWithStep(const FolderStep& step, const std::string& value,
                               bool shortForms = false) const {
        return ConfigWith(step.game ? value : Saved(GameStep, shortForms),
                          step.game ? Saved(WorkStep, shortForms) : value);
    }

    std::vector<fixtures::FixtureRecord> Records() const {
        return fixtures::ReadFixtureLog(
            fixtures::DefaultLogPathFor(install.FilePath("dunq_sfx.exe")));
    }
    // The arguments of the toolkit's last run, argv[1] onwards.
    std::vector<std::string> LastArguments() const {
        const auto records = Records();
        if (records.empty()) {
            return {};
        }
        return {records.back().args.begin() + 1, records.back().args.end()};
    }

    // A restart: the fields show these texts, the operation's option is checked, and the start
    // button runs it on them, or refuses it with the message given.
    void ExpectRestartRuns(const std::string& gameShown, const std::string& workShown,
                           const Operation& op, const std::string& refusal = {}) {
        ASSERT_TRUE(Start());
        EXPECT_EQ(ControlText("TxtDossZRK"), gameShown);
        EXPECT_EQ(ControlText("TxtDoss"), workShown);
        EXPECT_TRUE(IsChecked(Control(op.Radio())));
        ASSERT_TRUE(SelectListItem(Control("LstFiles"), op.bank));
        EXPECT_EQ(ControlText("CmdStart"), op.Ready());
        const std::size_t runs = Records().size();
        ASSERT_TRUE(ClickControl("CmdStart"));
        if (!refusal.empty()) {
            EXPECT_EQ(NextMessage(), refusal);
            EXPECT_EQ(Records().size(), runs);
            return;
        }
        EXPECT_EQ(NextMessage(), op.Success());
        ASSERT_EQ(Records().size(), runs + 1);
        EXPECT_EQ(LastArguments(), op.Arguments(gameShown, workShown));
    }
};

// What the user does in the field before leaving KVB.
enum class Act {
    TypeAnotherFolder, // typed over the saved one, never left
    StraySpace,        // a Space over the selected text, then Tab
    WalkThrough,       // focus in, Tab out
    EmptyDrop,         // a drop that names nothing, as some desktops deliver
};
enum class WayOut { CloseBox, AltF4, QuitNotified, LogOff };

struct LeaveCase {
    const char* name;
    Act act;
    WayOut way;
    bool unplugged; // the step's saved folder is on a drive that is not plugged in
    friend void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }
};
const LeaveCase LeaveCases[] = {
    {"TypedThenTheCloseBox", Act::TypeAnotherFolder, WayOut::CloseBox, false},
    {"TypedThenAltF4", Act::TypeAnotherFolder, WayOut::AltF4, false},
    {"TypedThenQuitWithoutTheFocus", Act::TypeAnotherFolder, WayOut::QuitNotified, false},
    {"TypedThenALogOff", Act::TypeAnotherFolder, WayOut::LogOff, false},
    {"AStraySpaceOverTheSelectedText", Act::StraySpace, WayOut::CloseBox, false},
    {"AStraySpaceWhileTheDriveIsUnplugged", Act::StraySpace, WayOut::CloseBox, true},
    {"WalkedThroughWhileTheDriveIsUnplugged", Act::WalkThrough, WayOut::CloseBox, true},
    {"AnEmptyDrop", Act::EmptyDrop, WayOut::CloseBox, false},
};

class Leaving : public ChoicesFromOutside,
                public testing::WithParamInterface<std::tuple<LeaveCase, FolderStep>> {
protected:
    // KVB left that way; true once its process has ended.
    bool Leave(WayOut way) {
        switch (way) {
        case WayOut::CloseBox:
            return CloseForm(main) && kvb->WaitForExit();
        case WayOut::AltF4:
            return PressAltF4(main) && kvb->WaitForExit();
        case WayOut::QuitNotified:
            return NotifyClicked(Control("CmdQuit")) && kvb->WaitForExit();
        case WayOut::LogOff:
            // The system may end the process as soon as the window has heard of it.
            if (EndSession(main) != SessionEndAnswer::Ended) {
                return false;
            }
            kvb->Kill();
            return kvb->WaitForExit();
        }
        return false;
    }
};

TEST_P(Leaving, TheFolderChosenLastComesBack) {
    const auto& [c, step] = GetParam();
    // The saved folders as an earlier KVB kept them, which KVB reads as before.
    const std::string saved = c.unplugged ? step.unplugged : Saved(step, true);
    if (c.unplugged) {
        ASSERT_EQ(::GetFileAttributesA("Q:\\"), INVALID_FILE_ATTRIBUTES) << "Q: is plugged in";
    }
    const std::string config = ConfigWithStep(step, saved, true);
    WriteConfig(config);
    ASSERT_TRUE(Start());
    HWND field = Control(step.field);
    const std::string savedShown = c.unplugged ? saved : ShortForm(PathOf(step.saved));
    ASSERT_EQ(ControlText(step.field), savedShown);

    switch (c.act) {
    case Act::TypeAnotherFolder:
        ASSERT_TRUE(TypeText(field, PathOf(step.typed), Typing::Replace));
        break;
    case Act::StraySpace:
        ASSERT_TRUE(TypeText(field, " ", Typing::Replace));
        EXPECT_EQ(Config(), config) << "a keystroke stores nothing";
        ASSERT_TRUE(PressKey(main, VK_TAB));
        break;
    case Act::WalkThrough:
        ASSERT_TRUE(SetFocusTo(field));
        ASSERT_TRUE(PressKey(main, VK_TAB));
        break;
    case Act::EmptyDrop:
        ASSERT_TRUE(DropFiles(Control(step.group), {L""}));
        EXPECT_EQ(ControlText(step.field), savedShown);
        break;
    }
    EXPECT_EQ(Config(), config) << "no keystroke, nor a text that names no folder, is chosen";
    ASSERT_TRUE(Leave(c.way));

    const bool typed = c.act == Act::TypeAnotherFolder;
    EXPECT_EQ(Config(), typed ? ConfigWithStep(step, LongForm(PathOf(step.typed)), true) : config);
    const std::string shown = typed ? ShortForm(PathOf(step.typed)) : savedShown;
    ExpectRestartRuns(step.game ? shown : ShortForm(PathOf(GameStep.saved)),
                      step.game ? ShortForm(PathOf(WorkStep.saved)) : shown, ExtractGenrl,
                      c.unplugged ? step.unpluggedRefusal : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Leaving,
                         testing::Combine(testing::ValuesIn(LeaveCases),
                                          testing::Values(GameStep, WorkStep)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "In" +
                                    std::get<1>(info.param).name;
                         });

// Start and Debug pressed as scripts press them: the button is told it was clicked, and the
// focus never leaves the field, whose text is handed over as it stands.
class PressedWithoutTheFocus
    : public ChoicesFromOutside,
      public testing::WithParamInterface<std::tuple<std::string, FolderStep>> {};

// An argument as a command line must carry it to be read back whole.
std::string Quoted(const std::string& argument) {
    return argument.find(' ') == std::string::npos ? argument : '"' + argument + '"';
}

TEST_P(PressedWithoutTheFocus, TheTypedFolderIsUsedAndKept) {
    const auto& [button, step] = GetParam();
    WriteConfig(SavedConfig());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(SelectListItem(Control("LstFiles"), ExtractGenrl.bank));
    const std::string typed = PathOf(step.typed);
    ASSERT_TRUE(TypeText(Control(step.field), typed, Typing::Replace));
    const std::string savedGame = ShortForm(PathOf(GameStep.saved));
    const std::string savedWork = ShortForm(PathOf(WorkStep.saved));
    const std::vector<std::string> handed =
        ExtractGenrl.Arguments(step.game ? typed : savedGame, step.game ? savedWork : typed);

    if (button == "CmdStart") {
        ASSERT_TRUE(NotifyClicked(Control("CmdStart")));
        EXPECT_EQ(NextMessage(), ExtractGenrl.Success());
        EXPECT_EQ(LastArguments(), handed);
    } else {
        ASSERT_TRUE(SetClipboardText("before"));
        ASSERT_TRUE(NotifyClicked(Control("CmdDebug")));
        EXPECT_EQ(NextMessage(),
                  "Command Line Execution has been copied in memory. Just paste it ;)");
        std::string line = ShortForm(install.Path()) + "\\dunq_sfx.exe";
        for (const std::string& argument : handed) {
            line += " " + Quoted(argument);
        }
        EXPECT_EQ(ClipboardText(), line);
        EXPECT_TRUE(WaitUntil([&] {
            return !FindDescendants(IdentityOf(kvb->Id()), "cmd.exe").empty();
        })) << "the command prompt opens last";
        KillDescendants(kvb->Id()); // the prompt and its console host
    }
    EXPECT_EQ(Config(), ConfigWithStep(step, LongForm(typed)));
    ASSERT_TRUE(Quit());
    ExpectRestartRuns(step.game ? ShortForm(typed) : savedGame,
                      step.game ? savedWork : ShortForm(typed), ExtractGenrl);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressedWithoutTheFocus,
                         testing::Combine(testing::Values("CmdStart", "CmdDebug"),
                                          testing::Values(GameStep, WorkStep)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "With" + std::get<1>(info.param).name;
                         });

// The other option and another bank clicked while a run goes on, which a second toolkit
// process holds open until the test ends it, so no speed of this machine decides the order.
struct DuringRunCase {
    const char* name;
    Operation running;
    Operation checked;
    friend void PrintTo(const DuringRunCase& c, std::ostream* out) { *out << c.name; }
};
const DuringRunCase DuringRunCases[] = {
    {"ImportCheckedDuringAnExtract", ExtractGenrl, ImportFeet},
    {"ExtractCheckedDuringAnImport", ImportFeet, ExtractGenrl},
};

class DuringARun : public ChoicesFromOutside, public testing::WithParamInterface<DuringRunCase> {};

TEST_P(DuringARun, TheRunGoesOnAndTheNextPressRunsTheCheckedOption) {
    const DuringRunCase& c = GetParam();
    WriteConfig(SavedConfig(c.running.Option()));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(SelectListItem(Control("LstFiles"), c.running.bank));
    install.CopyIn(KVB_FIXTURES_DIR "\\dunq_sfx.exe", "other\\dunq_sfx.exe");
    fixtures::FixtureConfig holding;
    holding.sleepMs = 60000;
    fixtures::WriteFixtureConfig(install.FilePath("other\\dunq_sfx.exe"), holding);
    Process other = Process::Start(install.FilePath("other\\dunq_sfx.exe"));
    ASSERT_TRUE(ClickControl("CmdStart"));
    ASSERT_TRUE(WaitUntil([&] { return Records().size() == 1; }));
    ASSERT_EQ(ControlText("CmdStart"), c.running.Busy());

    ASSERT_TRUE(ClickControl(c.checked.Radio()));
    ASSERT_TRUE(SelectListItem(Control("LstFiles"), c.checked.bank));
    EXPECT_EQ(ControlText("CmdStart"), c.running.Busy()) << "neither ends the run";
    EXPECT_FALSE(IsEnabled(Control("CmdStart")));
    EXPECT_EQ(Config(), SavedConfig(c.checked.Option()));
    // Both ways out are still refused: the run's end below comes from a live KVB.
    EXPECT_TRUE(ClickControl("CmdQuit"));
    EXPECT_TRUE(CloseForm(main));

    other.Kill();
    const std::string g = ShortForm(PathOf(GameStep.saved));
    const std::string w = ShortForm(PathOf(WorkStep.saved));
    EXPECT_EQ(NextMessage(), c.running.Success());
    EXPECT_EQ(LastArguments(), c.running.Arguments(g, w)) << "the run as it was pressed";
    EXPECT_EQ(ControlText("CmdStart"), c.checked.Ready());
    EXPECT_TRUE(IsEnabled(Control("CmdStart")));
    ASSERT_TRUE(ClickControl("CmdStart"));
    EXPECT_EQ(NextMessage(), c.checked.Success());
    EXPECT_EQ(LastArguments(), c.checked.Arguments(g, w));
    ASSERT_TRUE(Quit());
    EXPECT_EQ(Config(), SavedConfig(c.checked.Option()));
    ExpectRestartRuns(g, w, c.checked);
}

INSTANTIATE_TEST_SUITE_P(Cases, DuringARun, testing::ValuesIn(DuringRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The system's own words for an error, as KVB quotes them: without the full stop and the line
// end that close them.
std::string SystemReason(DWORD error) {
    char buffer[512] = {};
    DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error, 0, buffer, sizeof buffer, nullptr);
    while (length > 0 && std::string_view("\r\n .").find(buffer[length - 1]) != std::string::npos) {
        --length;
    }
    return std::string(buffer, length);
}

TEST_F(ChoicesFromOutside, AConfigHeldOpenIsSaidOnceAndTheNextChoiceAfterIsStored) {
    const std::string file = install.FilePath("config.ini");
    WriteConfig(SavedConfig());
    ASSERT_TRUE(Start());
    {
        // Another program holds the file open, sharing nothing, past KVB's retries.
        const FileHandle held(::CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        ASSERT_TRUE(ClickControl("OptIMPORT"));
        EXPECT_EQ(NextMessage(), "Your choices could not be saved in " + file + ": " +
                                     SystemReason(ERROR_SHARING_VIOLATION) +
                                     ". KVB tries again at your next choice; until then, what "
                                     "you choose now is not remembered for the next start.");
        // A box the handler opened is up by the time the click has been handled.
        EXPECT_FALSE(WaitForMessageBox(kvb->Id(), {}, 0)) << "said once";
        ASSERT_TRUE(ClickControl("OptEXTRACT"));
        EXPECT_FALSE(WaitForMessageBox(kvb->Id(), {}, 0)) << "said once a session";
    }
    EXPECT_EQ(Config(), SavedConfig());
    ASSERT_TRUE(ClickControl("OptIMPORT"));
    EXPECT_FALSE(WaitForMessageBox(kvb->Id(), {}, 0));
    EXPECT_EQ(Config(), SavedConfig("import"));
    ASSERT_TRUE(Quit());
    ExpectRestartRuns(ShortForm(PathOf(GameStep.saved)), ShortForm(PathOf(WorkStep.saved)),
                      ImportFeet);
}

} // namespace
} // namespace kvb::e2e
