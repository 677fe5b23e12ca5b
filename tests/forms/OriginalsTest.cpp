// Imports against the stand-in toolkit with a game folder that holds files: the game's
// originals are kept before the toolkit starts, and put back after a failing import.
#include "tests/fixtures/FixtureLog.h"
#include "tests/forms/MainFormFixture.h"
#include "originals/GameOriginals.h"
#include "paths/PathHelpers.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <utility>

namespace kvb::test {
namespace {

using fixtures::FixtureConfig;
using fixtures::ReadFixtureLog;
using fixtures::WriteFixtureConfig;

// Each message the test host records is expected to begin with this prefix, and its text follows
// the bar. It is a char array, so one operand of the first plus must be a std::string.
constexpr char Title[] = "KVB (Gui For DUNQ)|";
// Unlike every entry of GameFiles, so one comparison tells whether a file still holds the game's
// bytes or was imported over.
constexpr char Rewritten[] = "bytes the import wrote";

// The bytes of the game's own files, each unlike the others.
const std::pair<const char*, std::string> GameFiles[] = {
    {"audio\\SFX\\FEET", std::string("feet bank\0\x01\xFF", 12)},
    {"audio\\SFX\\GENRL", "general bank"},
    {"audio\\CONFIG\\BankLkup.dat", "sfx lookup table"},
    {"audio\\streams\\RE", "stream bank"},
    {"audio\\CONFIG\\TrakLkup.dat", "stream lookup table"},
};

// Three folders take part: install holds the program, its settings and the fixture tools, game
// holds the files an import rewrites, and work holds one folder for each bank. A test first says
// how the tools end, then presses the start button through Import or through Choose and a click,
// and last compares the game's bytes with the kept ones.
class Originals : public MainFormTest {
protected:
    void SetUp() override {
        // The base resets the test host, so a derived set-up or a test changes host settings after
        // this call or loses them.
        MainFormTest::SetUp();
        // The tools go beside the pretended KVB.exe, where Start points the program. The settings
        // and the log of each copy are found from its path, so every test has its own.
        for (const char* tool : {"dunq_sfx.exe", "dunq_stream.exe"}) {
            ::CopyFileA((std::string(KVB_FIXTURES_DIR) + "\\" + tool).c_str(),
                        (install / tool).c_str(), FALSE);
        }
        game.MakeFolder("audio\\SFX");
        game.MakeFolder("audio\\streams");
        game.MakeFolder("audio\\CONFIG");
        // FEET is built with an explicit length because it holds a zero byte: nine characters and
        // three more bytes make 12. From a plain literal it would end after "feet bank", and a
        // copy cut at the zero would go unnoticed.
        for (const auto& [file, bytes] : GameFiles) {
            game.WriteFile(file, bytes);
        }
        for (const char* bank : {"SFX\\FEET", "SFX\\GENRL", "streams\\RE"}) {
            work.MakeFolder(bank);
        }
    }

    // The stand-in's next imports rewrite the game's files and end with this code.
    void ImportsEndWith(unsigned long exitCode, unsigned long sleepMs = 0) {
        FixtureConfig config;
        config.exitCode = exitCode;
        config.sleepMs = sleepMs;
        config.importRewrite = Rewritten;
        // Both tools get the same settings, so SFX and stream imports end alike until the next
        // call.
        for (const char* tool : {"dunq_sfx.exe", "dunq_stream.exe"}) {
            WriteFixtureConfig(install / tool, config);
        }
    }
    std::size_t Runs(const std::string& tool) {
        // One log entry stands for one run. The tests also read a count of 0 here when the tool
        // was not started.
        return ReadFixtureLog(fixtures::DefaultLogPathFor(install / tool)).size();
    }

    // Opens a new window and fills it in without pressing start. The bank is an index into the
    // list of the chosen kind: with SFX, 0 is FEET and 1 is GENRL; with streams, 13 is RE.
    TFrmMain& Choose(bool import, bool sfx, int bank) {
        TFrmMain& form = Start();
        form.TxtDossZRK.SetText(game.Path());
        Click(import ? form.OptIMPORT : form.OptEXTRACT);
        form.TxtDoss.SetText(work.Path());
        Click(sfx ? form.OptSFX : form.OptSTREAM);
        ClickListItem(form.LstFiles, bank);
        return form;
    }
    // One import of the bank, its question answered as given, in one window for all of a
    // test's imports, as a user makes them.
    void Import(bool sfx, int bank, std::deque<bool> answers = {}) {
        // Replaces whatever answers were left over, so an import called without answers has none
        // to give.
        TestHost().yesNoAnswers = std::move(answers);
        if (!form_) {
            // The folders are entered once and stay in the window. Later imports change only the
            // kind and the bank.
            form_ = &Choose(true, sfx, bank);
        } else {
            // The kind is clicked before the bank, because the index means a different bank in
            // each list.
            Click(sfx ? form_->OptSFX : form_->OptSTREAM);
            ClickListItem(form_->LstFiles, bank);
        }
        // The click comes back once the import has ended, messages included, so callers can check
        // files and messages straight away.
        Click(form_->CmdStart);
    }

    std::string Game(const std::string& file) const { return ReadWholeFile(game / file); }
    std::string Kept(const std::string& file) const {
        return ReadWholeFile(OriginalsPath() + "\\" + file);
    }
    // Asks for existence and not for bytes, so it also serves for names that must be absent, such
    // as a .kvb-partial file.
    bool IsKept(const std::string& file) const {
        return TestHost().FileExists(Wide(OriginalsPath() + "\\" + file));
    }
    // This game's originals, below the settings folder.
    std::string OriginalsPath() const {
        // The path is worked out by OriginalsOf, from the game folder as typed and in its long
        // form, so the tests do not repeat how a game's folder is named.
        return Utf8(OriginalsOf(Wide(install / "originals"), Wide(game.Path()),
                                TestHost().LongPath(Wide(game.Path())))
                        .folder);
    }

private:
    // Null until the first Import, and not owned: TearDown has the application destroy its forms.
    // A window opened through Choose directly is not remembered here.
    TFrmMain* form_ = nullptr;

public:
    // A file where the folder of all games' originals would be made.
    void PutAFileInTheWay() { install.WriteFile("originals", "a file in the way"); }

    TempFolder game{"kvb-game"};
    TempFolder work{"kvb-work"};
};

// The name must match the table letter for letter, separators and case included. Any other name
// gives an empty string and no error.
std::string GameBytes(const std::string& file) {
    for (const auto& [name, bytes] : GameFiles) {
        if (file == name) {
            return bytes;
        }
    }
    return {};
}

TEST_F(Originals, TheFirstImportKeepsTheGameFilesAndNoLaterOneOverwritesThem) {
    ImportsEndWith(0);
    Import(true, 0); // FEET
    EXPECT_EQ(Runs("dunq_sfx.exe"), 1u);
    EXPECT_EQ(Game("audio\\SFX\\FEET"), Rewritten) << "the import did run";
    EXPECT_EQ(Kept("audio\\SFX\\FEET"), GameBytes("audio\\SFX\\FEET"));
    EXPECT_EQ(Kept("audio\\CONFIG\\BankLkup.dat"), GameBytes("audio\\CONFIG\\BankLkup.dat"));
    // Only what this import was about to rewrite is kept: its bank and the lookup table, not the
    // other banks.
    EXPECT_FALSE(IsKept("audio\\SFX\\GENRL"));

    // The table in the game folder now holds the rewritten bytes. Keeping it again would replace
    // the only copy of the original, which the loop below would show.
    Import(true, 1);   // GENRL, with the lookup table already rewritten by the first
    Import(false, 13); // RE
    for (const char* file : {"audio\\SFX\\FEET", "audio\\SFX\\GENRL", "audio\\CONFIG\\BankLkup.dat",
                             "audio\\streams\\RE", "audio\\CONFIG\\TrakLkup.dat"}) {
        EXPECT_EQ(Kept(file), GameBytes(file)) << file;
        EXPECT_FALSE(TestHost().FileExists(Wide(OriginalsPath() + "\\" + file + ".kvb-partial")))
            << file;
    }
    // Three equal messages also prove that no import asked a question or was refused.
    EXPECT_EQ(
        TestHost().messages,
        std::vector<std::string>(3, Title + std::string("File has been sucessfully imported")));
}

// The parameter is the answer to the question whether to put the originals back.
class FailingImport : public Originals, public ::testing::WithParamInterface<bool> {};

TEST_P(FailingImport, AnsweredYesGivesBackEveryOriginalAndNoChangesNothing) {
    const bool yes = GetParam();
    ImportsEndWith(0);
    // A first success leaves a second bank among the originals, so the failure of GENRL has more
    // to offer than its own files.
    Import(true, 0); // FEET succeeds
    ImportsEndWith(3);
    Import(true, 1, {yes}); // GENRL fails

    // The success of FEET and the question make two messages, and Yes adds the report of what was
    // put back. It is an ASSERT because the messages are indexed below.
    ASSERT_EQ(TestHost().messages.size(), yes ? 3u : 2u);
    // The question lists FEET too, although only GENRL failed: it covers each SFX file kept so
    // far, with the shared lookup table last.
    EXPECT_EQ(TestHost().messages[1],
              Title +
                  std::string("File has not been imported: dunq_sfx.exe ended with exit code "
                              "3\n\nPut back these original files into the game folder ") +
                  game.Path() +
                  "?\naudio\\SFX\\FEET\naudio\\SFX\\GENRL\naudio\\CONFIG\\BankLkup.dat");
    for (const char* file :
         {"audio\\SFX\\FEET", "audio\\SFX\\GENRL", "audio\\CONFIG\\BankLkup.dat"}) {
        // The tool rewrites its files even when it ends with code 3, so after No all three hold
        // the rewritten bytes. After Yes the earlier, successful import of FEET is undone as well.
        EXPECT_EQ(Game(file), yes ? GameBytes(file) : Rewritten) << file;
        // Putting back copies the originals and does not move them, so they are there for a later
        // failure.
        EXPECT_EQ(Kept(file), GameBytes(file)) << file << " stays kept";
    }
    EXPECT_EQ(Game("audio\\streams\\RE"), GameBytes("audio\\streams\\RE")) << "never imported";
    if (yes) {
        EXPECT_EQ(TestHost().messages[2],
                  Title + std::string("These game files were put back into ") + game.Path() +
                      ":\naudio\\SFX\\FEET\naudio\\SFX\\GENRL\naudio\\CONFIG\\BankLkup.dat");
    }
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, FailingImport, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

// What keeps a file from being kept, set up before the press; the message names the file.
struct RefusedKeepCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and
    // must be unique in the table.
    const char* name;
    // Called with the running test, from outside its class, so it can reach only the public
    // members of Originals.
    std::function<void(Originals&)> arrange;
    // A function and not a text, because both paths lie in temporary folders that exist only once
    // the test runs.
    std::function<std::string(const std::string& bank, const std::string& originals)> message;
    friend void PrintTo(const RefusedKeepCase& c, std::ostream* out) { *out << c.name; }
};

// The reason comes without its full stop, since the sentence adds one.
std::string CannotKeep(const std::string& bank, const std::string& originals,
                       const std::string& reason) {
    return "The game's file " + bank + " could not be kept in " + originals + ": " + reason +
           ". Nothing was imported, so the game is unchanged.";
}

// The system's own words, as the message quotes them.
std::string ReasonOf(DWORD error) {
    char text[512] = {};
    // No arguments are passed, so inserts such as %1 must be left alone. If the system has no
    // text, the length is 0 and the result is empty.
    DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error, 0, text, sizeof text, nullptr);
    // System texts end in a full stop and a line break: "disk.\r\n" becomes "disk". The length is
    // tested first, so an empty text is not read before its start.
    while (length > 0 && std::string("\r\n .").find(text[length - 1]) != std::string::npos) {
        --length;
    }
    return std::string(text, length);
}

const RefusedKeepCase RefusedKeepCases[] = {
    {"DiskFullHalfway", [](Originals&) { TestHost().files.diskFullAfterBytes = 5; },
     [](auto bank, auto originals) {
         // The copy stops after 5 of the 12 bytes of FEET, so a part of the file has been written
         // when the error comes.
         return CannotKeep(bank, originals, ReasonOf(ERROR_DISK_FULL));
     }},
    {"AByteChangedOnTheWay", [](Originals&) { TestHost().files.flipAByte = true; },
     [](auto bank, auto originals) {
         // No system error here: the write succeeds, and only reading the copy back shows the
         // changed byte.
         return CannotKeep(bank, originals, "the copy read back differs from the file");
     }},
    {"OriginalsCannotBeMade", [](Originals& t) { t.PutAFileInTheWay(); },
     [](auto bank, auto originals) {
         // The name of the folder is taken by a file, which the system reports as already
         // existing.
         return CannotKeep(bank, originals, ReasonOf(ERROR_ALREADY_EXISTS));
     }},
    {"NoRoomOnTheDrive", [](Originals&) { TestHost().files.freeSpace = 4; },
     [](auto, auto originals) {
         // FEET alone needs 12 bytes and 4 are free, shown as 0 MB. This refusal concerns the
         // drive and not one file, so the bank's path goes unused.
         return "The drive of " + Utf8(FolderOf(Wide(originals))) +
                " has no room to keep the game's original files: 1 MB are needed and 0 MB are "
                "free. Nothing was imported, so the game is unchanged.";
     }},
};

class RefusedKeep : public Originals, public ::testing::WithParamInterface<RefusedKeepCase> {};

TEST_P(RefusedKeep, StartsNothingAndLeavesNoFileUnderTheRealName) {
    const RefusedKeepCase& c = GetParam();
    ImportsEndWith(0);
    // Arranged before the window opens, and after SetUp has reset the host. Start changes nothing
    // in the host but the program's path, so the arranged trouble is still there at the press.
    c.arrange(*this);
    TFrmMain& form = Choose(true, true, 0);
    Click(form.CmdStart);

    EXPECT_EQ(
        TestHost().messages,
        std::vector<std::string>{Title + c.message(game / "audio\\SFX\\FEET", OriginalsPath())});
    EXPECT_EQ(Runs("dunq_sfx.exe"), 0u);
    EXPECT_EQ(Game("audio\\SFX\\FEET"), GameBytes("audio\\SFX\\FEET"));
    // Neither the final name nor the partial one may remain: a later import could take a broken
    // copy for the original.
    for (const std::string file : {"audio\\SFX\\FEET", "audio\\SFX\\FEET.kvb-partial"}) {
        EXPECT_FALSE(IsKept(file)) << file;
    }
    // The window is back in its state before the press, so the user can try again.
    EXPECT_EQ(form.ActionState(), "Import");
    EXPECT_TRUE(form.CmdStart.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedKeep, ::testing::ValuesIn(RefusedKeepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Originals, ABankTheRunningGameHoldsIsNotKeptAndNothingStarts) {
    ImportsEndWith(0);
    // A share mode of 0 makes every other attempt to open the file fail with a sharing violation
    // while this handle is open, so it must stay open across the click.
    const HANDLE held =
        ::CreateFileA((game / "audio\\SFX\\FEET").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    TFrmMain& form = Choose(true, true, 0);
    Click(form.CmdStart);
    ::CloseHandle(held);
    EXPECT_EQ(
        TestHost().messages,
        std::vector<std::string>{Title + CannotKeep(game / "audio\\SFX\\FEET", OriginalsPath(),
                                                    ReasonOf(ERROR_SHARING_VIOLATION))});
    EXPECT_EQ(Runs("dunq_sfx.exe"), 0u);
    EXPECT_FALSE(IsKept("audio\\SFX\\FEET"));
}

// Runs an action once from this thread's message handling, as soon as the condition holds
// there: inside the loop that keeps the window live during a copy, for instance.
class WhenTrue {
public:
    // A timer without a window posts WM_TIMER to this thread, and dispatching that message calls
    // Look. Nothing happens while the thread handles no messages, so the object is made before the
    // click whose loop it is to act in.
    WhenTrue(std::function<bool()> condition, std::function<void()> action)
        : timer_(::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &WhenTrue::Look)) {
        // Filled after the timer starts, which is in time: Look cannot run until this thread next
        // dispatches a message.
        pending = {std::move(condition), std::move(action)};
    }
    // The functions refer to locals of the test, so they are dropped here even if the condition
    // never held. Killing a timer that Look has already ended does no harm.
    ~WhenTrue() {
        ::KillTimer(nullptr, timer_);
        pending = {};
    }
    // A copy would stop the timer and empty the shared slot when it is destroyed, while the first
    // object still waits.
    WhenTrue(const WhenTrue&) = delete;
    WhenTrue& operator=(const WhenTrue&) = delete;

private:
    struct Pending {
        std::function<bool()> condition;
        std::function<void()> action;
    };
    static void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD) {
        // The slot can be empty when a timer message that was already waiting arrives late.
        if (!pending.condition || !pending.condition()) {
            return;
        }
        ::KillTimer(nullptr, timer);
        // The slot is emptied before the action runs, because the action may handle messages
        // itself and come back into Look. The exchanged value lives until the action returns, so
        // the running function is not destroyed under itself.
        std::exchange(pending, {}).action();
    }
    // A timer callback is handed no pointer of the caller's, hence a static slot. It holds one
    // entry, so only one WhenTrue may exist at a time.
    static inline Pending pending;
    UINT_PTR timer_;
};

TEST_F(Originals, TheWindowAnswersWhileALargeBankIsCopied) {
    ImportsEndWith(0);
    // The size and the delay stretch the copy so that the timer finds the window in the keeping
    // state. The usual bank of 12 bytes could be done before the first look.
    game.WriteFile("audio\\SFX\\FEET", std::string(16 << 20, 'b')); // 16 pieces
    TestHost().files.copyDelayMs = 1600;
    TFrmMain& form = Choose(true, true, 0);
    std::string seenState;
    // These start as the opposite of what is expected, so the test fails if the action never ran.
    bool seenEnabled = true;
    std::size_t runsMeanwhile = 99;
    bool answered = false;
    WhenTrue during([&] { return form.CurrentRunState() == RunState::KeepingOriginals; },
                    [&] {
                        seenState = form.ActionState();
                        seenEnabled = form.CmdStart.Enabled();
                        runsMeanwhile = Runs("dunq_sfx.exe");
                        // Both ways out are tried during the copy, and neither may end the
                        // program, as the check of Terminated shows.
                        Click(form.CmdQuit);
                        ::SendMessageA(static_cast<HWND>(form.Handle()), WM_SYSCOMMAND, SC_CLOSE,
                                       0);
                        DWORD_PTR result = 0;
                        answered = ::SendMessageTimeoutA(static_cast<HWND>(form.Handle()), WM_NULL,
                                                         0, 0, SMTO_NORMAL, 100, &result) != 0;
                    });
    Click(form.CmdStart);
    EXPECT_EQ(seenState, "Importing");
    EXPECT_FALSE(seenEnabled);
    EXPECT_EQ(runsMeanwhile, 0u) << "the toolkit waits for the copy";
    EXPECT_TRUE(answered);
    EXPECT_FALSE(gui::Application::Instance().Terminated());
    // The refused ways out did not cancel the import either: it ran once the copy was finished.
    EXPECT_EQ(Runs("dunq_sfx.exe"), 1u);
    EXPECT_EQ(Kept("audio\\SFX\\FEET"), std::string(16 << 20, 'b'));
    EXPECT_EQ(form.ActionState(), "Import");
    EXPECT_EQ(TestHost().messages,
              std::vector<std::string>{Title + std::string("File has been sucessfully imported")});
}

// A logoff asked while the game's files are kept, rewritten by the toolkit or put back, is held
// off with a reason the system can show, and let through again once that has ended.
struct HeldOffCase {
    const char* name;
    // The logoff is asked the first time the window is seen in this state.
    RunState state;
    const wchar_t* reason;
};

const HeldOffCase HeldOffCases[] = {
    {"Keeping", RunState::KeepingOriginals, L"KVB is keeping a copy of the game's files."},
    {"RunningToolkit", RunState::RunningToolkit, L"KVB is waiting for the toolkit to finish."},
    {"PuttingBack", RunState::PuttingBack, L"KVB is putting the game's files back."},
};

class SessionEnd : public Originals, public ::testing::WithParamInterface<HeldOffCase> {};

TEST_P(SessionEnd, ALogoffDuringTheCopyIsHeldOffWithItsReason) {
    const HeldOffCase& held = GetParam();
    const std::string bank(16 << 20, 'b'); // 16 pieces
    game.WriteFile("audio\\SFX\\FEET", bank);
    // The tool is slowed down only where its own run is the state to catch. In the other two cases
    // the slow copies give the time.
    ImportsEndWith(0, held.state == RunState::RunningToolkit ? 800 : 0);
    TestHost().files.copyDelayMs = 800;
    TFrmMain& form = Choose(true, true, 0);
    const HWND window = static_cast<HWND>(form.Handle());
    // Sends the question the system puts to each window before a session ends: TRUE agrees and
    // FALSE objects.
    const auto askLogoff = [window] {
        return ::SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    };
    std::optional<std::wstring> reasonMeanwhile;
    // Neither TRUE nor FALSE, so an action that never ran cannot pass for an answer.
    LRESULT answerMeanwhile = 99;
    // Stays armed across both presses below. In the PuttingBack case the first import goes by
    // without a match.
    WhenTrue during([&] { return form.CurrentRunState() == held.state; },
                    [&] {
                        reasonMeanwhile = TestHost().sessionEndHeldOff;
                        answerMeanwhile = askLogoff();
                    });
    Click(form.CmdStart);
    if (held.state == RunState::PuttingBack) {
        // A failing import of GENRL, answered Yes, puts back the large FEET kept before.
        ImportsEndWith(3);
        TestHost().yesNoAnswers = {true};
        ClickListItem(form.LstFiles, 1);
        Click(form.CmdStart);
    }
    // An empty optional equals no text, so this fails both when no reason was set and when the
    // state was never seen.
    EXPECT_EQ(reasonMeanwhile, std::wstring(held.reason));
    EXPECT_EQ(answerMeanwhile, FALSE);
    // The reason must be withdrawn once the work is over, and the same question is then answered
    // with TRUE.
    EXPECT_EQ(TestHost().sessionEndHeldOff, std::nullopt);
    EXPECT_EQ(askLogoff(), TRUE);
    // Only the put-back case returns the large bank to the game. In the others the import
    // succeeded and its bytes stay.
    EXPECT_EQ(Game("audio\\SFX\\FEET"), held.state == RunState::PuttingBack ? bank : Rewritten);
    EXPECT_EQ(Kept("audio\\SFX\\FEET"), bank);
}

INSTANTIATE_TEST_SUITE_P(Copies, SessionEnd, ::testing::ValuesIn(HeldOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Extract checked while the originals are copied, the list clicked after it or not. The copy
// is held until the clicks are made, so no speed of this machine decides the order.
class DuringTheCopy : public Originals, public ::testing::WithParamInterface<bool> {};

TEST_P(DuringTheCopy, AnOptionCheckedIsWhatTheNextPressRuns) {
    const bool listToo = GetParam();
    ImportsEndWith(0);
    std::promise<void> clicked;
    // The hook is stored as a copyable function and may be called for more than one file, the bank
    // and then the table. A shared future can be copied and waited on repeatedly, and once the
    // clicks are made each wait returns at once.
    const std::shared_future<void> clicksMade = clicked.get_future().share();
    // Atomic because the hook blocks its thread while this one must go on handling messages, so
    // the two sides run on different threads.
    std::atomic<bool> copying = false;
    TestHost().files.beforeCopy = [&copying, clicksMade] {
        copying = true;
        clicksMade.wait_for(std::chrono::seconds(10)); // never for ever, should they not come
    };
    TFrmMain& form = Choose(true, true, 0);
    std::vector<std::string> captions;
    bool enabled = true;
    RunState run = RunState::Idle;
    WhenTrue during([&] { return copying.load(); },
                    [&] {
                        Click(form.OptEXTRACT);
                        captions.push_back(form.CmdStart.Text());
                        if (listToo) {
                            ClickListItem(form.LstFiles, 1);
                            captions.push_back(form.CmdStart.Text());
                        }
                        enabled = form.CmdStart.Enabled();
                        run = form.CurrentRunState();
                        // Comes last, so everything above was seen while the copy was held. A
                        // second set_value would throw, and WhenTrue running its action once rules
                        // that out.
                        clicked.set_value();
                    });
    Click(form.CmdStart);
    ASSERT_EQ(captions.size(), listToo ? 2u : 1u) << "the clicks came during the copy";
    for (const std::string& caption : captions) {
        EXPECT_EQ(caption, "Importing") << "a radio or the list cannot end the copy";
    }
    EXPECT_FALSE(enabled);
    EXPECT_EQ(run, RunState::KeepingOriginals);
    const auto first = ReadFixtureLog(fixtures::DefaultLogPathFor(install / "dunq_sfx.exe"));
    ASSERT_EQ(first.size(), 1u);
    // Extract was checked by then, yet the run under way keeps the choice made at the press.
    EXPECT_EQ(first[0].args.at(1), "-i") << "the import goes on as it was pressed";
    EXPECT_EQ(Kept("audio\\SFX\\FEET"), GameBytes("audio\\SFX\\FEET"));
    // Once the import has ended, the caption follows the option checked meanwhile, and the
    // settings hold it as well.
    EXPECT_EQ(form.CmdStart.Text(), "Extract");
    EXPECT_NE(ConfigBytes().find("\r\noption=extract\r\n"), std::string::npos) << ConfigBytes();

    Click(form.CmdStart);
    const auto both = ReadFixtureLog(fixtures::DefaultLogPathFor(install / "dunq_sfx.exe"));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].args.at(1), "-e");
    // With the list clicked, the second run takes GENRL. Without it, the bank chosen before the
    // import stays selected.
    EXPECT_EQ(both[1].args.at(2),
              form.TxtDossZRK.Text() + "\\audio\\SFX\\" + (listToo ? "GENRL" : "FEET"));
}

INSTANTIATE_TEST_SUITE_P(Clicks, DuringTheCopy, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "TheRadioThenTheList" : "TheRadio");
                         });

// A put-back stopped after the bank took its name, before the lookup table did, as a power
// cut would stop it: no bank is half written, and the next start offers what is left.
TEST_F(Originals, AnInterruptedPutBackIsOfferedAgainAtTheNextStart) {
    ImportsEndWith(0);
    Import(false, 13); // RE succeeds: the STREAM mod stays whatever comes
    ImportsEndWith(3);
    const std::wstring table = Wide(game / "audio\\CONFIG\\BankLkup.dat");
    // The game's table, named by the short form the toolkit is handed; not the kept one.
    TestHost().files.renameFails = [](const std::wstring& to) {
        // The folder test lets the table be kept: were that rename to fail too, the import would
        // be refused and there would be nothing to put back. The partial name ends differently and
        // does not match.
        return to.ends_with(L"\\BankLkup.dat") && to.find(L"originals") == std::wstring::npos;
    };
    Import(true, 0, {true}); // FEET fails, Yes
    EXPECT_EQ(Game("audio\\SFX\\FEET"), GameBytes("audio\\SFX\\FEET")) << "whole, and back";
    // The table is put back after the bank, and its last rename failed, so the game still has the
    // rewritten one.
    EXPECT_EQ(Game("audio\\CONFIG\\BankLkup.dat"), Rewritten);
    EXPECT_EQ(Game("audio\\streams\\RE"), Rewritten);
    ASSERT_EQ(TestHost().messages.size(), 3u);
    // Only the beginning is compared, up to the colon, because the reason that follows is the
    // system's wording.
    EXPECT_NE(TestHost().messages[2].find("These game files could not be put back:\n"
                                          "audio\\CONFIG\\BankLkup.dat: "),
              std::string::npos)
        << TestHost().messages[2];

    TestHost().files.renameFails = nullptr;
    TestHost().messages.clear();
    TestHost().yesNoAnswers = {true};
    // A second window over the same install folder plays the next start. No config is passed, so
    // the config.ini that the first window left is not replaced.
    TFrmMain& next = Start();
    // Start only creates and shows the window, so the offer has to be called for here.
    next.OfferUnfinishedPutBack();
    ASSERT_EQ(TestHost().messages.size(), 2u);
    EXPECT_EQ(TestHost().messages[0],
              Title + std::string("Putting back the game's original files into ") + game.Path() +
                  " was cut short. These files are not back yet:\naudio\\CONFIG\\BankLkup.dat\n\n"
                  "Put them back now?");
    for (const auto& [file, bytes] : GameFiles) {
        // "stream" matches the RE bank and "Trak" its lookup table, which keep the imported bytes.
        // The SFX files hold the game's own: FEET and the table put back, GENRL never imported.
        EXPECT_EQ(Game(file), std::string(file).find("stream") != std::string::npos ||
                                      std::string(file).find("Trak") != std::string::npos
                                  ? Rewritten
                                  : bytes)
            << file;
    }
    EXPECT_FALSE(TestHost().FileExists(table + L".kvb-partial"));
    TestHost().messages.clear();
    // A finished put-back must leave nothing to offer, or the question would return at every
    // start.
    next.OfferUnfinishedPutBack();
    EXPECT_TRUE(TestHost().messages.empty()) << "nothing is left";
}

TEST_F(Originals, AnExtractKeepsNothing) {
    TFrmMain& form = Choose(false, true, 1);
    Click(form.CmdStart);
    EXPECT_EQ(Runs("dunq_sfx.exe"), 1u);
    // Not even the folder for all games' originals is made, since an extract does not write to the
    // game's files.
    EXPECT_FALSE(TestHost().FolderExists(Wide(install / "originals")));
}

} // namespace
} // namespace kvb::test
