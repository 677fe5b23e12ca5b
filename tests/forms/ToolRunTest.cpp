// The start and debug buttons against the stand-in toolkit, run for real beside the program.
#include "tests/fixtures/FixtureLog.h"
#include "tests/forms/MainFormFixture.h"
#include "tests/forms/ShellInput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TextConversion.h"
#include "paths/PathHelpers.h"

#include <windows.h>

#include <functional>
#include <map>

namespace kvb::test {
namespace {

using fixtures::FixtureConfig;
using fixtures::ReadFixtureLog;
using fixtures::WriteFixtureConfig;

constexpr char Title[] = "KVB (Gui For DUNQ)|";

FixtureConfig Sleeping(unsigned long milliseconds) {
    FixtureConfig config;
    config.sleepMs = milliseconds;
    return config;
}

FixtureConfig ExitingWith(unsigned long code) {
    FixtureConfig config;
    config.exitCode = code;
    return config;
}

// Runs an action once, from inside whatever loop handles this thread's messages next
// after the delay: the toolkit wait, for instance.
class DuringWait {
public:
    // The timer belongs to the thread, not to a window, so it fires only when a message loop runs
    // here. That is why the action can be stored after SetTimer returns: no tick can be dispatched
    // in between.
    DuringWait(unsigned delayMilliseconds, std::function<void()> action)
        : timer_(::SetTimer(nullptr, 0, delayMilliseconds, &DuringWait::Fire)) {
        Pending()[timer_] = std::move(action);
    }
    // Runs whether or not the timer fired. After a firing both calls find nothing to do; before
    // one, they stop a later loop from calling an action whose captured locals are gone. Declare
    // the object after the variables its action captures, so that it is destroyed first.
    ~DuringWait() {
        ::KillTimer(nullptr, timer_);
        Pending().erase(timer_);
    }
    // A copy would share the timer id, and the first of the two to be destroyed would cancel the
    // action for both.
    DuringWait(const DuringWait&) = delete;
    DuringWait& operator=(const DuringWait&) = delete;

private:
    // A timer callback gets only the timer's id, so the actions live in one map under that id for
    // Fire to look up.
    static std::map<UINT_PTR, std::function<void()>>& Pending() {
        static std::map<UINT_PTR, std::function<void()>> pending;
        return pending;
    }
    // Windows timers repeat, so this one is killed before anything else: an action that pumps
    // messages itself must not be entered a second time.
    static void CALLBACK Fire(HWND, UINT, UINT_PTR timer, DWORD) {
        ::KillTimer(nullptr, timer);
        auto found = Pending().find(timer);
        if (found != Pending().end()) {
            // The action is moved out and its entry erased before the call, so the map holds no
            // trace of it while it runs and may be changed from within.
            auto action = std::move(found->second);
            Pending().erase(found);
            action();
        }
    }
    UINT_PTR timer_;
};

// Adds the two tools and a game and a work folder to the main form fixture. GoogleTest builds a
// new fixture object for each test, so folders, configs and logs do not carry over from one test
// to the next.
class ToolRun : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // The copies sit beside the program because that is where the form looks for them. Config
        // and log are both located from a copy's own path, so a test controls and reads exactly
        // the tool it names.
        for (const char* tool : {"dunq_sfx.exe", "dunq_stream.exe"}) {
            ::CopyFileA((std::string(KVB_FIXTURES_DIR) + "\\" + tool).c_str(),
                        (install / tool).c_str(), FALSE);
        }
    }

    std::string Tool(const std::string& name) const { return install / name; }
    // Uses the same ShortFormOf helper and host as the tests' other expectations, so they hold on
    // a drive without short names too, where the result may simply be the long path.
    static std::string ShortOf(const std::string& path) {
        return Ansi(ShortFormOf(TestHost(), Wide(path)).path);
    }
    // Ends in a backslash, so a file name can be appended directly.
    std::string ToolFolderShort() { return ShortOf(install.Path()) + "\\"; }
    std::string G() { return ShortOf(game.Path()); }
    std::string W() { return ShortOf(work.Path()); }
    // One record per run of the tool, oldest first. Tests take an empty list as proof that the
    // tool was never started.
    std::vector<fixtures::FixtureRecord> Records(const std::string& tool) {
        return ReadFixtureLog(fixtures::DefaultLogPathFor(Tool(tool)));
    }

    // Steps 1 to 5 through the controls, as a user makes them.
    TFrmMain& Choose(bool import, bool sfx, int bank) {
        TFrmMain& form = Start();
        // The short form goes in at once, so that leaving the field later has nothing to shorten
        // and the text still equals G().
        form.TxtDossZRK.SetText(G());
        Click(import ? form.OptIMPORT : form.OptEXTRACT);
        form.TxtDoss.SetText(W());
        Click(sfx ? form.OptSFX : form.OptSTREAM);
        // A bank of -1 leaves the list unclicked. Otherwise it is an item index whose meaning
        // depends on the method: with SFX, 0 is FEET and 1 is GENRL; with streams, 0 is AA and 13
        // is RE.
        if (bank >= 0) {
            ClickListItem(form.LstFiles, bank);
        }
        return form;
    }

    TempFolder game{"kvb-game"};
    TempFolder work{"kvb-work"};
};

struct OperationCase {
    const char* name;
    bool import;
    bool sfx;
    int bank;
    const char* tool;
    const char* bankFolder; // made in the work folder first, for an import
    // Builds the expected end of the command line from the short game and work folders.
    std::function<std::string(const std::string& g, const std::string& w)> arguments;
    const char* message;
    // CTest's list and a failure name the case, not its bytes.
    friend void PrintTo(const OperationCase& c, std::ostream* out) { *out << c.name; }
};

// The four pairings of extract or import with SFX or stream. An extraction names the method's
// folder as its target, while an import names an ini file inside the bank's own folder, which
// therefore has to exist beforehand.
const OperationCase OperationCases[] = {
    {"ExtractSfx", false, true, 1, "dunq_sfx.exe", nullptr,
     [](auto g, auto w) {
         // The leading space is part of the expectation: something must separate the program name
         // from the switch.
         return " -e " + g + "\\audio\\SFX\\GENRL " + w + "\\SFX " + g +
                "\\audio\\CONFIG\\BankLkup.dat";
     },
     "File has been sucessfully extracted"},
    {"ExtractStream", false, false, 0, "dunq_stream.exe", nullptr,
     [](auto g, auto w) { return " -e " + g + "\\audio\\streams\\AA " + w + "\\streams"; },
     "File has been sucessfully extracted"},
    {"ImportSfx", true, true, 0, "dunq_sfx.exe", "SFX\\FEET",
     [](auto g, auto w) {
         return "-i " + g + "\\audio\\SFX\\FEET " + w + "\\SFX\\FEET\\sfx_import.ini " + g +
                "\\audio\\CONFIG\\BankLkup.dat";
     },
     "File has been sucessfully imported"},
    {"ImportStream", true, false, 13, "dunq_stream.exe", "streams\\RE",
     [](auto g, auto w) {
         // With g as C:\g and w as C:\w this gives "-i C:\g\audio\streams\RE
         // C:\w\streams\RE\stream_import.ini C:\g\audio\CONFIG\TrakLkup.dat". The stream import
         // takes a lookup table, which the stream extraction does without.
         return "-i " + g + "\\audio\\streams\\RE " + w + "\\streams\\RE\\stream_import.ini " + g +
                "\\audio\\CONFIG\\TrakLkup.dat";
     },
     "File has been sucessfully imported"},
};

class Operations : public ToolRun, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(Operations, TheToolkitReceivesTheComposedCommandLine) {
    const OperationCase& c = GetParam();
    if (c.bankFolder) {
        work.MakeFolder(c.bankFolder);
    }
    TFrmMain& form = Choose(c.import, c.sfx, c.bank);
    Click(form.CmdStart);

    const auto records = Records(c.tool);
    ASSERT_EQ(records.size(), 1u);
    const std::string arguments = c.arguments(G(), W());
    // Only the end is compared, because the raw line begins with the program's path. That path is
    // checked on its own below, with case ignored as Windows does for file names.
    EXPECT_TRUE(records[0].raw.ends_with(arguments)) << records[0].raw;
    EXPECT_EQ(UpString(Wide(records[0].args[0])), UpString(Wide(ToolFolderShort() + c.tool)))
        << "the program beside KVB.exe";
    EXPECT_EQ(TestHost().messages, std::vector<std::string>{Title + std::string(c.message)});
    // The click has returned, so the busy wording must be gone again and the button usable for
    // another press.
    EXPECT_EQ(form.ActionState(), c.import ? "Import" : "Extract");
    EXPECT_TRUE(form.CmdStart.Enabled());
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(FourOperations, Operations, ::testing::ValuesIn(OperationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolRun, BusyWhileTheToolkitRunsAndBothWaysOutRefused) {
    // The tool sleeps for 3000 ms and the timer fires after about 300 ms, which places the
    // callback well inside the run.
    WriteFixtureConfig(Tool("dunq_sfx.exe"), Sleeping(3000));
    TFrmMain& form = Choose(false, true, 1);
    std::string seenState;
    // Starts as the opposite of what is expected, so a callback that never ran fails the test
    // instead of passing it unnoticed.
    bool seenEnabled = true;
    DuringWait during(300, [&] {
        seenState = form.ActionState();
        seenEnabled = form.CmdStart.Enabled();
        Click(form.CmdQuit);
        ::SendMessageA(static_cast<HWND>(form.Handle()), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    Click(form.CmdStart);
    EXPECT_EQ(seenState, "Extracting");
    EXPECT_FALSE(seenEnabled);
    EXPECT_FALSE(gui::Application::Instance().Terminated());
    // A refused exit must also leave the form's settings file in place, not just keep the
    // application alive.
    EXPECT_NE(form.SettingsFile(), nullptr);
    EXPECT_EQ(form.ActionState(), "Extract");
    EXPECT_TRUE(form.CmdStart.Enabled());
    // Only the last message matters here; whatever the two refused exits may have reported comes
    // before it.
    EXPECT_EQ(TestHost().messages.back(),
              Title + std::string("File has been sucessfully extracted"));
}

TEST_F(ToolRun, DuringTheWaitADropOrLeavingTheGameFieldChangesNothing) {
    WriteFixtureConfig(Tool("dunq_sfx.exe"), Sleeping(2000));
    TempFolder other("kvb-other");
    TFrmMain& form = Choose(false, true, 1);
    std::string configBefore; // as the press left it: it remembers both folders
    bool delivered = false;
    bool hinted = true;
    DuringWait during(300, [&] {
        // Read inside the wait, before the drops, because pressing start writes the file itself. A
        // copy taken before the click would differ for that reason alone.
        configBefore = ReadWholeFile(install / "config.ini");
        // Delivery is recorded so that unchanged fields mean the drop was ignored, not that it
        // missed its target.
        delivered = DropFiles(form.GP1, {Wide(other.Path())}).delivered &&
                    DropFiles(form.GP3, {Wide(other.Path())}).delivered;
        // The game folder here holds no lookup tables, yet no hint comes while it runs.
        FocusOn(form.TxtDossZRK);
        // Moving the focus away is what makes the game field handle its exit, the moment a hint
        // could appear.
        FocusOn(form.CmdAbout);
        hinted = form.FolderHint().Shown();
    });
    Click(form.CmdStart);
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(hinted);
    EXPECT_EQ(form.TxtDossZRK.Text(), G());
    EXPECT_EQ(form.TxtDoss.Text(), W());
    EXPECT_EQ(ReadWholeFile(install / "config.ini"), configBefore);
}

// The run goes on as it was pressed; the option checked meanwhile is the next press's.
TEST_F(ToolRun, AnOptionCheckedDuringTheWaitIsWhatTheNextPressRuns) {
    // The first row starts an extraction and checks import meanwhile: "Extracting" stays up during
    // the run, "Import" shows after it, and the second press runs -i. The second row is the mirror
    // image.
    struct Case {
        bool import;
        const char* busy;
        const char* after;
    };
    for (const Case c : {Case{false, "Extracting", "Import"}, Case{true, "Importing", "Extract"}}) {
        ResetTestHost();
        for (const char* tool : {"dunq_sfx.exe", "dunq_stream.exe"}) {
            // Both tools are slowed and their old logs deleted, so the record counts below start
            // from zero in each round.
            WriteFixtureConfig(Tool(tool), Sleeping(1500));
            ::DeleteFileA(fixtures::DefaultLogPathFor(Tool(tool)).c_str());
        }
        // Each round imports GENRL once, on its first or its second press, and an import is
        // refused without this folder.
        work.MakeFolder("SFX\\GENRL");
        TFrmMain& form = Choose(c.import, true, 1);
        std::string afterClick;
        bool enabledAfterClick = true;
        DuringWait click(300, [&] {
            Click(c.import ? form.OptEXTRACT : form.OptIMPORT);
            ClickListItem(form.LstFiles, 1);
            afterClick = form.ActionState();
            enabledAfterClick = form.CmdStart.Enabled();
        });
        Click(form.CmdStart);
        EXPECT_EQ(afterClick, c.busy) << "a radio or the list cannot end the run";
        EXPECT_FALSE(enabledAfterClick);
        EXPECT_EQ(form.ActionState(), c.after);
        // The choice made during the wait is saved as well: in the extract round the file must say
        // option=import.
        EXPECT_NE(ReadWholeFile(install / "config.ini")
                      .find(c.import ? "option=extract" : "option=import"),
                  std::string::npos);
        const auto runs = Records("dunq_sfx.exe");
        ASSERT_EQ(runs.size(), 1u); // one press, one operation
        // The timer has already fired and been removed, so this second run goes undisturbed.
        Click(form.CmdStart);
        const auto both = Records("dunq_sfx.exe");
        ASSERT_EQ(both.size(), 2u);
        // Element 0 is the program, so the switch is element 1.
        EXPECT_EQ(both[1].args.at(1), c.import ? "-e" : "-i");
        // The next round calls Start again and needs the previous form gone.
        gui::Application::Instance().DestroyForms();
    }
}

TEST_F(ToolRun, AMissingToolkitIsReportedNotSucceeded) {
    ::DeleteFileA(Tool("dunq_sfx.exe").c_str());
    TFrmMain& form = Choose(false, true, 1);
    Click(form.CmdStart);
    ASSERT_EQ(TestHost().messages.size(), 1u);
    // Only the text up to the colon is fixed. The rest comes from the system and may vary with its
    // language, so the test asks merely that something follows.
    const std::string expected =
        Title + std::string("Cannot start ") + ToolFolderShort() + "dunq_sfx.exe: ";
    EXPECT_TRUE(TestHost().messages[0].starts_with(expected)) << TestHost().messages[0];
    EXPECT_GT(TestHost().messages[0].size(), expected.size()); // the system's reason follows
    EXPECT_EQ(form.ActionState(), "Extract");
    EXPECT_TRUE(form.CmdStart.Enabled());
}

TEST_F(ToolRun, ANonZeroExitIsAFailure) {
    WriteFixtureConfig(Tool("dunq_stream.exe"), ExitingWith(3));
    // Without the bank folder the import would be refused before any launch, and no exit code
    // would be seen.
    work.MakeFolder("streams\\AA");
    TFrmMain& form = Choose(true, false, 0);
    Click(form.CmdStart);
    EXPECT_EQ(
        TestHost().messages,
        std::vector<std::string>{
            Title +
            std::string("File has not been imported: dunq_stream.exe ended with exit code 3")});
    EXPECT_EQ(form.ActionState(), "Import");
}

TEST_F(ToolRun, ImportWithoutTheBankFolderStartsNothing) {
    // Item 13 is RE, and its folder is deliberately not made in the work folder.
    TFrmMain& form = Choose(true, false, 13);
    Click(form.CmdStart);
    EXPECT_EQ(TestHost().messages,
              std::vector<std::string>{Title + std::string("ERROR! Directory ") + W() +
                                       "\\streams\\RE must exist"});
    EXPECT_TRUE(Records("dunq_stream.exe").empty());
    EXPECT_EQ(form.ActionState(), "Import");
}

TEST_F(ToolRun, AnotherProcessOfThatNameKeepsTheWaitGoing) {
    TempFolder elsewhere("kvb-elsewhere");
    const std::string other = elsewhere / "dunq_sfx.exe";
    ::CopyFileA(Tool("dunq_sfx.exe").c_str(), other.c_str(), FALSE);
    // Same file name, different folder: the form did not start this process, yet it must wait for
    // it. The sleep is passed through the environment, so the copy in the install folder keeps its
    // default and ends quickly.
    ChildProcess unrelated('"' + other + '"', "KVB_FIXTURE_SLEEP_MS=3000");
    // If this process were not up before the click, the wait would have nothing extra to last for.
    ASSERT_TRUE(unrelated.Running());

    TFrmMain& form = Choose(false, true, 1);
    std::string seenState;
    DuringWait during(400, [&] { seenState = form.ActionState(); });
    Click(form.CmdStart); // the started one ends at once
    // About 400 ms in, the form's own tool is expected to be done, so the busy state comes from
    // the other process.
    EXPECT_EQ(seenState, "Extracting");
    // Shows that the click did not return before the unrelated process had ended.
    EXPECT_FALSE(unrelated.Running());
    EXPECT_EQ(form.ActionState(), "Extract");
}

TEST_F(ToolRun, NoBankSelectedAsksForOneAndStartsNothing) {
    TFrmMain& form = Choose(false, true, -1);
    FocusOn(form.LstFiles);
    ::SendMessageA(static_cast<HWND>(form.LstFiles.Handle()), WM_CHAR, 'g', 1);
    // Clearing the selection after a key press in the list gives the state under test: a visible
    // start button with no bank behind it.
    form.LstFiles.SetItemIndex(-1);
    ASSERT_TRUE(form.CmdStart.Visible());
    form.TxtDoss.SetText(work / "new");
    Click(form.CmdStart);
    EXPECT_EQ(TestHost().messages,
              std::vector<std::string>{Title + std::string("Choose a file in step 5 first.")});
    EXPECT_TRUE(Records("dunq_sfx.exe").empty());
    // The work folder is created before the bank is checked, so it exists although nothing was
    // started.
    EXPECT_TRUE(TestHost().FolderExists(Wide(work / "new")));
}

// One press with a folder missing. The two text functions supply what stands in the fields, and
// message receives those same texts, since the refusal quotes them as entered.
struct RefusalCase {
    const char* name;
    bool debug;
    bool import;
    // The field texts the user left, from the test's folders.
    std::function<std::string(const TempFolder& game)> gameText;
    std::function<std::string(const TempFolder& work)> workText;
    std::function<std::string(const std::string& game, const std::string& work)> message;
    // CTest's list and a failure name the case, not its bytes.
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

// Stands in the rows where the game folder is not the one at fault; AWork does the same for the
// work folder.
std::string AGame(const TempFolder& game) {
    return game.Path();
}
std::string AWork(const TempFolder& work) {
    return work.Path();
}

// Start and debug are both covered, as they must refuse with the same words. A missing work folder
// alone would not be refused, because it gets created; hence "a\b", whose parent "a" does not
// exist either.
const RefusalCase RefusalCases[] = {
    {"StartExtractNoGameFolder", false, false, [](auto&) { return std::string(); }, AWork,
     [](auto, auto) { return std::string("No game folder is chosen: choose it in step 1."); }},
    {"StartImportMissingGameFolder", false, true, [](auto& g) { return g / "gone"; }, AWork,
     [](auto g, auto) { return "The game folder " + g + " does not exist: choose it in step 1."; }},
    {"DebugExtractMissingGameFolder", true, false, [](auto& g) { return g / "gone"; }, AWork,
     [](auto g, auto) { return "The game folder " + g + " does not exist: choose it in step 1."; }},
    {"DebugImportNoGameFolder", true, true, [](auto&) { return std::string(); }, AWork,
     [](auto, auto) { return std::string("No game folder is chosen: choose it in step 1."); }},
    // A work folder whose parent is missing cannot be made.
    {"StartExtractWorkFolderNotMade", false, false, AGame, [](auto& w) { return w / "a\\b"; },
     [](auto, auto w) { return "The work folder " + w + " does not exist: choose it in step 3."; }},
    {"DebugImportWorkFolderNotMade", true, true, AGame, [](auto& w) { return w / "a\\b"; },
     [](auto, auto w) { return "The work folder " + w + " does not exist: choose it in step 3."; }},
};

class Refusals : public ToolRun, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, AFolderThatIsNotThereStartsAndCopiesNothing) {
    const RefusalCase& c = GetParam();
    // Made in advance so that a missing bank folder cannot be the reason for the refusal.
    work.MakeFolder(c.import ? "SFX\\GENRL" : "SFX");
    TFrmMain& form = Choose(c.import, true, 1);
    const std::string gameText = c.gameText(game);
    const std::string workText = c.workText(work);
    FocusOn(form.CmdAbout); // no field exit turns the texts short first
    // Choose needed valid folders to get through the steps, so the faulty texts replace them only
    // now.
    form.TxtDossZRK.SetText(gameText);
    form.TxtDoss.SetText(workText);
    // A known marker: finding it again after the press proves that nothing was copied.
    TestHost().SetClipboardText(nullptr, L"before");

    Click(c.debug ? form.CmdDebug : form.CmdStart);

    EXPECT_EQ(TestHost().messages, std::vector<std::string>{Title + c.message(gameText, workText)});
    EXPECT_TRUE(Records("dunq_sfx.exe").empty());
    EXPECT_EQ(TestHost().ClipboardText(), "before");
    EXPECT_EQ(form.ActionState(), c.import ? "Import" : "Extract");
    EXPECT_TRUE(form.CmdStart.Enabled());
    if (c.debug) {
        ASSERT_EQ(TestHost().shellCalls.size(), 1u);
        EXPECT_EQ(TestHost().shellCalls[0].file, L"CMD"); // the prompt still opens, last
    } else {
        EXPECT_TRUE(TestHost().shellCalls.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(MissingFolders, Refusals, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolRun, TheKeyboardStaysUsableThroughARun) {
    WriteFixtureConfig(Tool("dunq_sfx.exe"), Sleeping(1000));
    TFrmMain& form = Choose(false, true, 1);
    // Start is disabled during a run and a disabled button cannot hold the focus, so the focus has
    // to move to another control and come back afterwards.
    FocusOn(form.CmdStart);
    bool startFocusedWhileBusy = true;
    bool someControlFocused = false;
    DuringWait during(300, [&] {
        // The toolkit's console may have taken the activation: come back, as a user would.
        ::SetForegroundWindow(static_cast<HWND>(form.Handle()));
        startFocusedWhileBusy = form.CmdStart.Focused();
        // FindFocused is compared with the form itself, because focus resting there would leave no
        // control to type into.
        someControlFocused = FindFocused(form) != &form;
    });
    Click(form.CmdStart);
    EXPECT_FALSE(startFocusedWhileBusy);
    EXPECT_TRUE(someControlFocused);
    EXPECT_TRUE(form.CmdStart.Focused()) << "after the end message";

    // Enter on the focused start button runs the next operation.
    PressKey(form.CmdStart, VK_RETURN);
    // One record from the click and one from the Enter key.
    EXPECT_EQ(Records("dunq_sfx.exe").size(), 2u);
}

TEST_F(ToolRun, DebugCopiesTheLineThenOpensThePrompt) {
    TFrmMain& form = Choose(false, true, 1);
    // Program and arguments in one line, ready to paste. Start, by contrast, launches the tool.
    const std::string line = ToolFolderShort() + "dunq_sfx.exe -e " + G() + "\\audio\\SFX\\GENRL " +
                             W() + "\\SFX " + G() + "\\audio\\CONFIG\\BankLkup.dat";
    for (int press = 0; press < 2; ++press) {
        // Resetting the clipboard before each press makes the second press prove that it copies
        // again.
        TestHost().SetClipboardText(nullptr, L"before");
        Click(form.CmdDebug);
        EXPECT_EQ(TestHost().ClipboardText(), line);
    }
    EXPECT_EQ(
        TestHost().messages,
        std::vector<std::string>(
            2, Title + std::string(
                           "Command Line Execution has been copied in memory. Just paste it ;)")));
    ASSERT_EQ(TestHost().shellCalls.size(), 2u);
    EXPECT_EQ(TestHost().shellCalls[1].file, L"CMD");
    EXPECT_EQ(TestHost().shellCalls[1].verb, "");
    EXPECT_EQ(TestHost().shellCalls[1].owner, form.Handle());
    EXPECT_EQ(TestHost().shellCalls[1].show, ShowCommand::Normal);
    // Debug only prepares the line; the tool must not have run.
    EXPECT_TRUE(Records("dunq_sfx.exe").empty());
}

struct UncopiedCase {
    const char* name;
    std::function<void(TFrmMain&)> choose;
    std::function<std::string(const std::string& w)> message;
};

TEST_F(ToolRun, DebugWithNothingToCopySaysWhyAndStillOpensThePrompt) {
    // Each row stops at a different point: no choices at all, an import whose SFX\FEET folder was
    // never made, and an extraction with no bank selected.
    const UncopiedCase cases[] = {
        {"nothing chosen", [](TFrmMain&) {},
         [](auto) {
             return std::string("Choose your option, method and file first: there is no command "
                                "line to copy yet.");
         }},
        {"import folder missing",
         [](TFrmMain& f) {
             Click(f.OptIMPORT);
             Click(f.OptSFX);
             ClickListItem(f.LstFiles, 0);
         },
         [](auto w) { return "ERROR! Directory " + w + "\\SFX\\FEET must exist"; }},
        {"no bank",
         [](TFrmMain& f) {
             Click(f.OptEXTRACT);
             Click(f.OptSFX);
         },
         [](auto) { return std::string("Choose a file in step 5 first."); }},
    };
    for (const UncopiedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTestHost();
        TFrmMain& form = Start();
        form.TxtDossZRK.SetText(G());
        form.TxtDoss.SetText(W());
        c.choose(form);
        // Drops anything reported while the choices were made, so that the comparison covers the
        // debug press alone.
        TestHost().messages.clear();
        TestHost().SetClipboardText(nullptr, L"before");
        Click(form.CmdDebug);
        EXPECT_EQ(TestHost().messages, std::vector<std::string>{Title + c.message(W())});
        EXPECT_EQ(TestHost().ClipboardText(), "before");
        ASSERT_EQ(TestHost().shellCalls.size(), 1u);
        EXPECT_EQ(TestHost().shellCalls[0].file, L"CMD");
        gui::Application::Instance().DestroyForms();
    }
}

} // namespace
} // namespace kvb::test
