#pragma once
// KVB.exe driven by random user events from outside, every state checked after each event.
// One seed gives one sequence of events, so a failure can be replayed.
#include "tests/e2e/KvbSession.h"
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
    // Lets a run still going end, answers what it shows, leaves KVB by Quit or the close box
    // and checks that it ends.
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

    EventFacts Event(const EventDraws& draws);
    EventFacts ClickSomething(const EventDraws& draws);
    EventFacts TypeSomething(const EventDraws& draws);
    // Starts a run when the start button can be pressed, then types at once, while it runs.
    EventFacts StartAndType(const EventDraws& draws);
    // Drops a folder or a file from Explorer on one of the two steps.
    EventFacts DropSomething(const EventDraws& draws);
    EventFacts SelectSomeBank(const EventDraws& draws);
    EventFacts PressSomeKey(const EventDraws& draws);
    EventFacts OpenAndCancelPicker(const EventDraws& draws);
    // Waits for the picker the button opened, answering any box before it, and cancels it.
    void CancelPickerOf(const std::string& button);
    EventFacts OpenAndCloseAbout();
    void ConfigureToolkit(const EventDraws& draws);
    void UseSetting(unsigned long sleepMs, unsigned long exitCode);

    // Answers whatever KVB shows beside its main window until nothing is left: message
    // boxes, a picker or the About box a key opened, command prompts.
    void Settle();
    // Quicker than looking for each kind of window: the most events leave none.
    bool SomethingBesideTheMainWindow() const;
    void HandleDialog(const MessageBoxInfo& box);
    void CheckMessage(const std::string& text);
    void CheckRunOutcome(const RunOutcome& outcome);
    void CollectRuns();
    void CheckInvariants();
    // The fields, the focus, the choices and the start button as the stores depend on them.
    FormView View() const;
    // The oracle's view of the disk, from KVB's own folder as KVB sees relative texts.
    std::string KvbShortForm(const std::string& text) const;
    static bool FolderExistsNow(const std::string& text);

    HWND Named(const std::string& name) const { return controls_.at(name); }
    bool Reachable(const std::string& name) const;
    bool Busy() const;
    void Note(const std::string& line);
    void Fail(const std::string& what);

    std::uint32_t seed_ = 0;
    SoakRandom random_{0};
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
    std::optional<StoreModel> stored_;
    std::string workingFolderBefore_;
};

} // namespace kvb::e2e::soak
