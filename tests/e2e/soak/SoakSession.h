#pragma once
// KVB.exe driven by random user events from outside, every state checked after each event.
// One seed gives one sequence of events, so a failure can be replayed. The session's work
// lies in one file per concern: the events it sends (SoakEvents.cpp), the boxes and windows
// it answers (SoakBoxes.cpp), the toolkit runs it sets up and matches with KVB's reports
// (SoakRuns.cpp), and what it checks after each event (SoakChecks.cpp).
#include "tests/e2e/KvbSession.h"
#include "tests/e2e/soak/ChoiceModel.h"
#include "tests/e2e/soak/SoakOracle.h"
#include "tests/e2e/soak/SoakRandom.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kvb::e2e::soak {

class SoakSession : public KvbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sends `count` events drawn from `seed`, checking after each; stops at the first fault,
    // and once `budget` has passed when one is given. With `trace`, every event is printed as
    // it happens.
    void Drive(std::uint32_t seed, unsigned count,
               std::optional<std::chrono::steady_clock::duration> budget, bool trace);
    // Lets a run still going end, answers what it shows, leaves KVB by one of the ways out
    // and checks that it ends, keeping what the user chose.
    void Finish();
    // What the events did, for the log.
    std::string Summary() const;

private:
    // One configuration of the stand-in toolkit. Each has a log of its own, so a reported
    // end is matched with the setting its run really had.
    struct ToolkitSetting {
        std::string log;
        unsigned long sleepMs = 0;
        unsigned long exitCode = 0;
        std::size_t recordsSeen = 0;
    };
    // A toolkit run found in a log whose end KVB has not reported yet.
    struct PendingRun {
        unsigned long exitCode = 0;
        std::string exeName;
        bool extract = false;
    };

    // SoakEvents.cpp
    void Event(const EventDraws& draws);
    void ClickSomething(const EventDraws& draws);
    void TypeSomething(const EventDraws& draws);
    // Starts a run when the start button can be pressed, then types at once, while it runs.
    void StartAndType(const EventDraws& draws);
    // Drops a folder or a file from Explorer on one of the two steps, or an empty drop.
    void DropSomething(const EventDraws& draws);
    void SelectSomeBank(const EventDraws& draws);
    void PressSomeKey(const EventDraws& draws);
    void OpenAndCancelPicker(const EventDraws& draws);
    void OpenAndCloseAbout();
    // A logoff as the system sends it: KVB keeps the folders in its fields.
    void LogOff();
    // Leaves KVB by the close box, Alt+F4, or Quit clicked or notified.
    void LeaveKvb(std::uint32_t draw);

    // SoakBoxes.cpp: answers whatever KVB shows beside its main window until nothing is
    // left: message boxes, a picker or the About box a key opened, command prompts.
    void Settle();
    // Quicker than looking for each kind of window: the most events leave none.
    bool SomethingBesideTheMainWindow() const;
    void HandleDialog(const MessageBoxInfo& box);
    void CheckMessage(const std::string& text);
    // Waits for the picker the button opened, answering any box before it, and cancels it.
    void CancelPickerOf(const std::string& button);

    // SoakRuns.cpp
    void ConfigureToolkit(const EventDraws& draws);
    void UseSetting(unsigned long sleepMs, unsigned long exitCode);
    void CheckRunOutcome(const RunOutcome& outcome);
    void CollectRuns();

    // SoakOriginals.cpp
    void MakeGameFiles();
    static std::string OriginalBytes(const std::string& game, const std::string& file);
    // The button that answers the question after a failing import, drawn at random.
    int AnswerPutBack(const MessageBoxInfo& box);
    void CheckPutBack(const std::string& report);
    void CheckKeptFiles();

    // SoakChecks.cpp
    // Tells the model what KVB's thread has handled since the last call; how much that was.
    std::size_t FollowLog();
    std::optional<Happening> HappeningOf(const LoggedEvent& event);
    void CheckInvariants();
    // The fields, the choices, the start button and config.ini against the model.
    void CheckChoices();
    std::string ChoiceProblems() const;
    // config.ini against the model.
    std::string StoredProblems() const;

    // The disk as KVB sees it, relative texts from KVB's own folder.
    std::string KvbShortForm(const std::string& text) const;
    static bool FolderExistsNow(const std::string& text);

    HWND Named(const std::string& name) const { return controls_.at(name); }
    std::string NameOf(HWND window) const;
    bool Reachable(const std::string& name) const;
    bool Busy() const;
    void Note(const std::string& line);
    void Fail(const std::string& what);

    std::uint32_t seed_ = 0;
    SoakRandom random_{0};
    // Yes or No to the put-back questions: a sequence of its own, so that a question that
    // comes or not with the timing of a run shifts no event's draws.
    SoakRandom answers_{0};
    // Below the install: the two game folders, each with the game's files.
    std::vector<std::string> gameFolders_{"ZRK Velmora", "G(1)&^%"};
    unsigned count_ = 0;
    unsigned eventNumber_ = 0;
    bool failed_ = false;
    bool trace_ = false;
    std::map<std::string, HWND> controls_;
    // Folders of the install to type, for each field, and some that are not there.
    std::vector<std::string> gameTexts_;
    std::vector<std::string> workTexts_;
    std::vector<std::string> dropItems_;
    std::deque<std::string> recent_;
    std::set<std::string> shownSteps_;
    std::vector<ToolkitSetting> settings_; // every setting so far, the one in force last
    std::size_t scanFrom_ = 0;             // settings whose logs may have grown
    std::deque<PendingRun> pendingRuns_;
    std::map<std::string, unsigned> tally_;
    std::optional<EventLog> log_;
    std::optional<ChoiceModel> model_;
    std::deque<std::string> dropsOnTheirWay_; // the folders of drops sent, not yet logged
    std::string workingFolderBefore_;
};

} // namespace kvb::e2e::soak
