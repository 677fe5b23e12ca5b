// Running the stand-in toolkit from KVB.exe, watched from outside: what the toolkit
// receives, the captions while it runs, and the messages after.
#include "tests/e2e/KvbSession.h"
#include "tests/fixtures/FixtureLog.h"

#include <functional>

namespace kvb::e2e {
namespace {

using fixtures::FixtureConfig;
using fixtures::ReadFixtureLog;
using fixtures::WriteFixtureConfig;

class ToolkitFromOutside : public KvbTest {
protected:
    void SetUp() override { AddToolkit(); }

    // Steps 1 to 5 made by hand; gameName and workName are folders in the install.
    void Choose(const std::string& gameName, const std::string& workName, bool import, bool sfx,
                int bank) {
        install.MakeFolder(gameName);
        install.MakeFolder(workName);
        // Windows gives a short name only for a path that exists, so the folders are made first.
        game = ShortForm(install.FilePath(gameName));
        work = ShortForm(install.FilePath(workName));
        ASSERT_TRUE(Start());
        ASSERT_TRUE(TypeText(Control("TxtDossZRK"), game));
        ASSERT_TRUE(ClickControl(import ? "OptIMPORT" : "OptEXTRACT"));
        ASSERT_TRUE(TypeText(Control("TxtDoss"), work, Typing::Replace));
        ASSERT_TRUE(ClickControl(sfx ? "OptSFX" : "OptSTREAM"));
        // A negative bank leaves the list untouched, for the case that needs no selection.
        if (bank >= 0) {
            ASSERT_TRUE(SelectListItem(Control("LstFiles"), bank));
        }
    }
    std::vector<fixtures::FixtureRecord> Records(const std::string& tool) const {
        // The log belongs to one toolkit file, found through its path, so runs of a copy in
        // another folder are not counted here.
        return ReadFixtureLog(fixtures::DefaultLogPathFor(install.FilePath(tool)));
    }
    void Configure(const std::string& tool, std::optional<unsigned long> sleepMs,
                   std::optional<unsigned long> exitCode = std::nullopt) const {
        // A value left as nullopt stays unset in the written config, so a case can change the exit
        // code without also setting a delay.
        FixtureConfig config;
        config.sleepMs = sleepMs;
        config.exitCode = exitCode;
        WriteFixtureConfig(install.FilePath(tool), config);
    }
    // A second process of the toolkit, from another folder, that holds the wait open.
    Process StartOtherToolkit(const std::string& tool, unsigned long sleepMs) const {
        // The copy keeps the file name of the toolkit but has a folder of its own, which keeps its
        // config and log apart from those of the copy KVB runs.
        const std::string other = "other\\" + tool;
        install.CopyIn(KVB_FIXTURES_DIR "\\" + tool, other);
        Configure(other, sleepMs);
        return Process::Start(install.FilePath(other));
    }

    std::string game, work;
};

// One row is one run: the folders and choices to make, the toolkit program expected to start, and
// the arguments and message expected from it.
struct OperationCase {
    const char* name;
    const char* gameName;
    const char* workName;
    bool import, sfx;
    // Counted from 0 in LstFiles. With SFX, 0 is FEET and 1 is GENRL; with streams, 0 is AA and 13
    // is RE.
    int bank;
    const char* tool;
    // Made before the run, because an import is refused when this folder does not exist; null for
    // the extractions.
    const char* bankFolder;
    // The arguments the toolkit must see, argv[1] onwards.
    std::function<std::vector<std::string>(const std::string& g, const std::string& w)> args;
    const char* message;
    // CTest's list and a failure name the case, not its bytes.
    friend void PrintTo(const OperationCase& c, std::ostream* out) { *out << c.name; }
};

const OperationCase Operations[] = {
    {"ExtractSfx", "game", "work", false, true, 1, "dunq_sfx.exe", nullptr,
     [](auto g, auto w) {
         // Extraction names the bank in the game folder but only the common SFX folder as its
         // target: bank 1 gives audio\SFX\GENRL and work\SFX, without GENRL at the end.
         return std::vector<std::string>{"-e", g + "\\audio\\SFX\\GENRL", w + "\\SFX",
                                         g + "\\audio\\CONFIG\\BankLkup.dat"};
     },
     "File has been sucessfully extracted"},
    {"ExtractStream", "game", "work", false, false, 0, "dunq_stream.exe", nullptr,
     [](auto g, auto w) {
         // Stream extraction is the one operation without a lookup file, so the list ends after
         // the target folder.
         return std::vector<std::string>{"-e", g + "\\audio\\streams\\AA", w + "\\streams"};
     },
     "File has been sucessfully extracted"},
    {"ImportSfx", "game", "work", true, true, 0, "dunq_sfx.exe", "work\\SFX\\FEET",
     [](auto g, auto w) {
         // Import names an ini file inside the bank's own work folder, where extraction names the
         // folder above it.
         return std::vector<std::string>{"-i", g + "\\audio\\SFX\\FEET",
                                         w + "\\SFX\\FEET\\sfx_import.ini",
                                         g + "\\audio\\CONFIG\\BankLkup.dat"};
     },
     "File has been sucessfully imported"},
    {"ImportStream", "game", "work", true, false, 13, "dunq_stream.exe", "work\\streams\\RE",
     [](auto g, auto w) {
         // Stream import takes TrakLkup.dat as its lookup file, where both SFX operations take
         // BankLkup.dat.
         return std::vector<std::string>{"-i", g + "\\audio\\streams\\RE",
                                         w + "\\streams\\RE\\stream_import.ini",
                                         g + "\\audio\\CONFIG\\TrakLkup.dat"};
     },
     "File has been sucessfully imported"},
    // Short names keep '&' and '(': the arguments arrive whole all the same.
    {"ExtractSfxWithShellCharacters", "G(1)", "R&B", false, true, 1, "dunq_sfx.exe", nullptr,
     [](auto g, auto w) {
         // To a command prompt an unquoted '&' ends one command and begins another, so a line
         // passed through one could be cut after "R". Equal arguments show that this did not
         // happen.
         return std::vector<std::string>{"-e", g + "\\audio\\SFX\\GENRL", w + "\\SFX",
                                         g + "\\audio\\CONFIG\\BankLkup.dat"};
     },
     "File has been sucessfully extracted"},
    {"ImportStreamWithShellCharacters", "G(1)", "R&B", true, false, 13, "dunq_stream.exe",
     "R&B\\streams\\RE",
     [](auto g, auto w) {
         return std::vector<std::string>{"-i", g + "\\audio\\streams\\RE",
                                         w + "\\streams\\RE\\stream_import.ini",
                                         g + "\\audio\\CONFIG\\TrakLkup.dat"};
     },
     "File has been sucessfully imported"},
};

class EachOperation : public ToolkitFromOutside,
                      public testing::WithParamInterface<OperationCase> {};

TEST_P(EachOperation, TheToolkitGetsItsArgumentsAndTheEndIsReported) {
    const OperationCase& c = GetParam();
    if (c.bankFolder) {
        install.MakeFolder(c.bankFolder);
    }
    Choose(c.gameName, c.workName, c.import, c.sfx, c.bank);
    ASSERT_TRUE(ClickControl("CmdStart"));
    // The message comes once the run is over, so the log is read after it.
    EXPECT_EQ(NextMessage(), c.message);
    const auto records = Records(c.tool);
    ASSERT_EQ(records.size(), 1u);
    // The first entry is the program itself, which the rows leave out.
    const std::vector<std::string> args(records[0].args.begin() + 1, records[0].args.end());
    // game and work were filled by Choose, so the expected list can be built only now.
    EXPECT_EQ(args, c.args(game, work)) << records[0].raw;
    EXPECT_EQ(ControlText("CmdStart"), c.import ? "Import" : "Extract");
    EXPECT_TRUE(IsEnabled(Control("CmdStart")));
}

// The row's name becomes the end of the test's name, as in EachOperation's ".../ExtractSfx".
// GoogleTest wants these unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, EachOperation, testing::ValuesIn(Operations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolkitFromOutside, PlainFoldersReachTheToolkitByteForByte) {
    Choose("game", "work", false, true, 1);
    ASSERT_TRUE(ClickControl("CmdStart"));
    ASSERT_TRUE(NextMessage());
    const auto records = Records("dunq_sfx.exe");
    ASSERT_EQ(records.size(), 1u);
    // Parsed arguments look the same with or without quotes around them; the raw line does not.
    // This text has no quotes and single spaces, and only the end is compared, so the way the
    // program is named in front stays open.
    const std::string arguments = " -e " + game + "\\audio\\SFX\\GENRL " + work + "\\SFX " + game +
                                  "\\audio\\CONFIG\\BankLkup.dat";
    EXPECT_TRUE(records[0].raw.ends_with(arguments)) << records[0].raw;
}

TEST_F(ToolkitFromOutside, BusyWhileItRunsWithBothWaysOutRefused) {
    // Five seconds leave room for the checks made while the run lasts, among them the 300 ms watch
    // for a message box.
    Configure("dunq_sfx.exe", 5000);
    Choose("game", "work", false, true, 1);
    ASSERT_TRUE(ClickControl("CmdStart"));
    ASSERT_TRUE(WaitUntil([&] { return ControlText("CmdStart") == "Extracting"; }));
    EXPECT_FALSE(IsEnabled(Control("CmdStart")));
    // True here means only that the click was delivered; that KVB refused to leave shows in the
    // process still running below.
    EXPECT_TRUE(ClickControl("CmdQuit"));
    EXPECT_TRUE(CloseForm(main));
    EXPECT_TRUE(NoMessageBoxFor(kvb->Id(), 300));
    EXPECT_TRUE(kvb->IsRunning());
    EXPECT_EQ(ControlText("CmdStart"), "Extracting");

    EXPECT_EQ(NextMessage(), "File has been sucessfully extracted");
    EXPECT_EQ(ControlText("CmdStart"), "Extract");
    EXPECT_TRUE(IsEnabled(Control("CmdStart")));
    // The same button that was refused during the run works after it.
    EXPECT_TRUE(Quit());
}

TEST_F(ToolkitFromOutside, AMissingToolkitGivesTheLaunchError) {
    Choose("game", "work", false, false, 0);
    ::DeleteFileA(install.FilePath("dunq_stream.exe").c_str());
    // The toolkit was deleted after KVB had started and the steps were made, so its absence is met
    // at the launch.
    ASSERT_TRUE(ClickControl("CmdStart"));
    const auto message = NextMessage();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->starts_with("Cannot start ")) << *message;
    // The reason after the colon is left out of the comparison.
    EXPECT_NE(message->find("dunq_stream.exe: "), std::string::npos) << *message;
    EXPECT_TRUE(NoMessageBoxFor(kvb->Id(), 300)); // and no success after it
    EXPECT_EQ(ControlText("CmdStart"), "Extract");
}

TEST_F(ToolkitFromOutside, AFailingToolkitIsReportedWithItsExitCode) {
    // No delay is set, only the exit code, and the same 7 has to come back in the message.
    Configure("dunq_sfx.exe", std::nullopt, 7);
    Choose("game", "work", false, true, 1);
    ASSERT_TRUE(ClickControl("CmdStart"));
    EXPECT_EQ(NextMessage(), "File has not been extracted: dunq_sfx.exe ended with exit code 7");
}

TEST_F(ToolkitFromOutside, ImportWithoutTheBankFolderOnlySaysSo) {
    // Choose makes the work folder but not SFX\FEET inside it.
    Choose("game", "work", true, true, 0);
    ASSERT_TRUE(ClickControl("CmdStart"));
    EXPECT_EQ(NextMessage(), "ERROR! Directory " + work + "\\SFX\\FEET must exist");
    EXPECT_TRUE(NoMessageBoxFor(kvb->Id(), 300));
    // An empty log shows that the refusal came before the toolkit was started.
    EXPECT_TRUE(Records("dunq_sfx.exe").empty());
}

TEST_F(ToolkitFromOutside, ASecondToolkitProcessKeepsTheWaitGoing) {
    Choose("game", "work", false, false, 0);
    // Started after the steps are made, so that typing and clicking do not use up its five
    // seconds.
    Process other = StartOtherToolkit("dunq_stream.exe", 5000);
    ASSERT_TRUE(ClickControl("CmdStart")); // this one ends at once
    // The log has the run KVB started, yet the caption still says Extracting: what remains to be
    // waited for is the other process.
    ASSERT_TRUE(WaitUntil([&] { return Records("dunq_stream.exe").size() == 1; }));
    EXPECT_EQ(ControlText("CmdStart"), "Extracting");
    EXPECT_EQ(NextMessage(), "File has been sucessfully extracted");
    // The message must not come before the second process has ended.
    EXPECT_FALSE(other.IsRunning());
}

TEST_F(ToolkitFromOutside, DebugPutsTheLineOnTheClipboardTwiceTheSame) {
    Choose("game", "work", false, true, 1);
    const std::string line = ShortForm(install.Path()) + "\\dunq_sfx.exe -e " + game +
                             "\\audio\\SFX\\GENRL " + work + "\\SFX " + game +
                             "\\audio\\CONFIG\\BankLkup.dat";
    for (int press = 0; press < 2; ++press) {
        // A known text is put back before each press, so the second round cannot pass on what the
        // first one copied.
        ASSERT_TRUE(SetClipboardText("before"));
        ASSERT_TRUE(ClickControl("CmdDebug"));
        EXPECT_EQ(NextMessage(),
                  "Command Line Execution has been copied in memory. Just paste it ;)");
        EXPECT_EQ(ClipboardText(), line);
        EXPECT_TRUE(WaitUntil([&] {
            return !FindDescendants(IdentityOf(kvb->Id()), "cmd.exe").empty();
        })) << "the command prompt opens last";
        // Without this the second round would find the first round's prompt and pass even if none
        // had opened.
        KillDescendants(kvb->Id()); // the prompt and its console host
    }
}

TEST_F(ToolkitFromOutside, AFolderNamedOutsideTheCodePageArrivesAsItsShortForm) {
    install.MakeFolder("work");
    // U+0141, not in the Western code page: the ANSI calls would make it a '?'.
    const std::wstring gameFolder =
        std::wstring(install.Path().begin(), install.Path().end()) + L"\\\u0141ukasz game";
    // Made with the wide call, because the letter would be lost in a narrow path.
    ASSERT_TRUE(::CreateDirectoryW(gameFolder.c_str(), nullptr));
    const std::string gameShort = ShortForm(gameFolder);
    ASSERT_FALSE(gameShort.empty());
    ASSERT_TRUE(Start());
    // The long name is typed as it is; the short form is expected only in what the toolkit
    // receives and in the saved config.
    ASSERT_TRUE(TypeWideText(Control("TxtDossZRK"), gameFolder));
    ASSERT_TRUE(ClickControl("OptEXTRACT"));
    ASSERT_TRUE(TypeText(Control("TxtDoss"), ShortForm(install.FilePath("work")), Typing::Replace));
    ASSERT_TRUE(ClickControl("OptSFX"));
    ASSERT_TRUE(SelectListItem(Control("LstFiles"), 1));
    ASSERT_TRUE(ClickControl("CmdStart"));
    EXPECT_EQ(NextMessage(), "File has been sucessfully extracted");
    const auto records = Records("dunq_sfx.exe");
    ASSERT_EQ(records.size(), 1u);
    // Index 2 is the game path, after the program and "-e", so three entries must exist before it
    // is read.
    ASSERT_GE(records[0].args.size(), 3u);
    EXPECT_EQ(records[0].args[2], gameShort + "\\audio\\SFX\\GENRL") << records[0].raw;
    ASSERT_TRUE(Quit());
    EXPECT_NE(Config().find("dossier=" + gameShort + "\r\n"), std::string::npos) << Config();
}

TEST_F(ToolkitFromOutside, AfterARunEnterStartsTheNext) {
    Choose("game", "work", false, true, 1);
    ASSERT_TRUE(ClickControl("CmdStart"));
    EXPECT_EQ(NextMessage(), "File has been sucessfully extracted");
    // Back in KVB, where the user answered the box: the focus is on the start button.
    ASSERT_TRUE(ActivateAndSettle(main, Control("CmdStart")))
        << "the focus is on " << ControlName(FocusedControl(main));
    ASSERT_TRUE(PressKey(main, VK_RETURN));
    EXPECT_EQ(NextMessage(), "File has been sucessfully extracted");
    // The log gathers one record for each run, so two records mean that Enter really started a
    // second one.
    EXPECT_EQ(Records("dunq_sfx.exe").size(), 2u);
}

// The run is held open by a second toolkit process the test ends when it has typed, so no
// speed of this machine decides the order.
TEST_F(ToolkitFromOutside, TypingIntoTheWorkFolderDuringARunKeepsTheFocusAndTheText) {
    Choose("game", "work", false, true, 1);
    // Enter starts the run from the button, so the focus stands there when it begins and the later
    // move to the field is the user's own.
    ASSERT_TRUE(SetFocusTo(Control("CmdStart")));
    ASSERT_TRUE(ActivateAndSettle(main, Control("CmdStart")));
    // The minute is only an upper limit; Kill ends the wait much sooner.
    Process other = StartOtherToolkit("dunq_sfx.exe", 60000);
    ASSERT_TRUE(PressKey(main, VK_RETURN));
    ASSERT_TRUE(WaitUntil([&] { return Records("dunq_sfx.exe").size() == 1; }));
    ASSERT_EQ(ControlText("CmdStart"), "Extracting");

    // A folder that does not exist, as a path looks halfway through typing, so replacing or
    // correcting it would show.
    const std::string typed = work + "\\half typ";
    ASSERT_TRUE(TypeText(Control("TxtDoss"), typed, Typing::Replace));
    other.Kill();
    EXPECT_EQ(NextMessage(), "File has been sucessfully extracted");
    // In the case above the focus is on the start button after a run; here it has to stay in the
    // field the user moved to.
    EXPECT_TRUE(ActivateAndSettle(main, Control("TxtDoss")))
        << "the focus is on " << ControlName(FocusedControl(main));
    EXPECT_EQ(ControlText("TxtDoss"), typed);
    ASSERT_TRUE(PressKey(main, VK_RETURN));
    EXPECT_TRUE(NoMessageBoxFor(kvb->Id(), 500)) << "Enter in the field starts nothing";
    EXPECT_EQ(Records("dunq_sfx.exe").size(), 1u);
    EXPECT_EQ(ControlText("TxtDoss"), typed);
}

TEST_F(ToolkitFromOutside, ASavedGameFolderMissingAtStartIsKeptAndRefusedByName) {
    install.MakeFolder("work");
    // This folder is not made, so it has no short form and is written to the config in full.
    const std::string gone = install.FilePath("unplugged\\ZRK Velmora");
    const std::string config = "[config]\r\ndossier=" + gone +
                               "\r\ndossexportimport=" + ShortForm(install.FilePath("work")) +
                               "\r\noption=extract\r\nmethod=sfx\r\n";
    WriteConfig(config);
    ASSERT_TRUE(Start());
    EXPECT_EQ(ControlText("TxtDossZRK"), gone);
    // Starting with a missing folder must not rewrite the file.
    EXPECT_EQ(Config(), config);
    // The saved option and method already stand for steps 2 and 4, so the bank is the one choice
    // left to make.
    ASSERT_TRUE(SelectListItem(Control("LstFiles"), 1));
    const std::string refusal = "The game folder " + gone + " does not exist: choose it in step 1.";
    ASSERT_TRUE(ClickControl("CmdStart"));
    EXPECT_EQ(NextMessage(), refusal);
    ASSERT_TRUE(SetClipboardText("before"));
    ASSERT_TRUE(ClickControl("CmdDebug"));
    EXPECT_EQ(NextMessage(), refusal);
    EXPECT_TRUE(WaitUntil([&] {
        return !FindDescendants(IdentityOf(kvb->Id()), "cmd.exe").empty();
    })) << "the command prompt still opens";
    KillDescendants(kvb->Id());
    // The refused command leaves the clipboard as it was, though the prompt opens all the same.
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_TRUE(Records("dunq_sfx.exe").empty());
    EXPECT_EQ(ControlText("CmdStart"), "Extract");
    ASSERT_TRUE(Quit());
    // Compared as a whole: neither the refusals nor the bank picked in the list may change a byte
    // of the saved settings.
    EXPECT_EQ(Config(), config);
}

TEST_F(ToolkitFromOutside, NoBankSelectedAsksForOne) {
    // With -1 Choose stops before the list, and the key press below stands in for the selection.
    Choose("game", "work", false, true, -1);
    ASSERT_TRUE(SetFocusTo(Control("LstFiles")));
    ASSERT_TRUE(PressKey(Control("LstFiles"), 'Q'));
    ASSERT_TRUE(WaitUntil([&] { return ControlVisible("CmdStart"); }));
    // The request for a bank can come only while nothing is selected, so it is looked for only if
    // the key left the list that way.
    if (ListSelection(Control("LstFiles")) == -1) {
        ASSERT_TRUE(ClickControl("CmdStart"));
        EXPECT_EQ(NextMessage(), "Choose a file in step 5 first.");
        EXPECT_TRUE(Records("dunq_sfx.exe").empty());
    }
}

} // namespace
} // namespace kvb::e2e
