// What the toolkit wait costs the machine: it sleeps on the process it started and reads the
// process list only once that process has ended, then at a gentle pace, however much input
// wakes it meanwhile.
#include "toolkit/ToolRun.h"

#include "tests/support/InertHost.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace kvb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto GentlePace = std::chrono::milliseconds(500);
constexpr int WakeUpsWhileRunning = 40;
constexpr int WakeUpsPerLook = 25;
// Reads after the started process ended that still find a process of the tool's name.
constexpr std::size_t ReadsStillFinding = 3;

// A real process that runs until the test ends it: this test program, started suspended.
class HeldProcess {
public:
    HeldProcess() {
        char self[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, self, MAX_PATH);
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info = {};
        if (::CreateProcessA(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                             nullptr, &startup, &info)) {
            ::CloseHandle(info.hThread);
            process_ = StartedProcess(info.hProcess);
        }
    }
    ~HeldProcess() { End(); }
    HeldProcess(const HeldProcess&) = delete;
    HeldProcess& operator=(const HeldProcess&) = delete;

    const StartedProcess& Process() const { return process_; }
    void End() {
        if (process_.Running()) {
            ::TerminateProcess(process_.Handle(), 0);
            ::WaitForSingleObject(process_.Handle(), INFINITE);
        }
    }

private:
    StartedProcess process_;
};

// Wakes the waits with input a set number of times before their real outcome, ends the held
// process when the waits for it have been woken often enough, and stamps each read of the process
// list with the clock the wait paces itself by.
class CountingHost : public test::InertHost {
public:
    explicit CountingHost(HeldProcess& held) : held_(held) {}

    WaitOutcome WaitForProcessOrInput(const StartedProcess* process, unsigned timeout) override {
        const bool running = held_.Process().Running();
        if (running && process != &held_.Process()) {
            ++waitsNotOnTheRunningProcess;
        }
        if (wakeUpsLeft_ > 0) {
            --wakeUpsLeft_;
            ++wakeUps;
            return WaitOutcome::Input;
        }
        if (running) {
            held_.End();
            return process ? WaitOutcome::ProcessEnded : WaitOutcome::TimedOut;
        }
        // Capped: a wait asked to last forever without a process would hang the test.
        ::Sleep(std::min(timeout, 2000u));
        return WaitOutcome::TimedOut;
    }

    std::vector<ProcessEntry> Processes() override {
        readTimes.push_back(Clock::now());
        if (readTimes.size() == 1) {
            wakeUpsBeforeFirstRead = wakeUps;
        }
        if (held_.Process().Running()) {
            ++readsWhileRunning;
        } else {
            wakeUpsLeft_ = WakeUpsPerLook;
        }
        if (readTimes.size() > ReadsStillFinding) {
            return {{4, L"explorer.exe"}};
        }
        // One the program did not start, say a second copy run by hand.
        return {{4, L"explorer.exe"}, {77, L"C:\\KVB\\DUNQ_SFX.EXE"}};
    }

    std::vector<Clock::time_point> readTimes;
    int readsWhileRunning = 0;
    int wakeUps = 0;
    int wakeUpsBeforeFirstRead = -1;
    int waitsNotOnTheRunningProcess = 0;

private:
    HeldProcess& held_;
    int wakeUpsLeft_ = WakeUpsWhileRunning;
};

class CountingView : public ToolView {
public:
    WindowRef Owner() override { return nullptr; }
    std::wstring GameFolderText() override { return {}; }
    std::wstring WorkFolderText() override { return {}; }
    std::wstring GameFolderName() override { return {}; }
    std::wstring WorkFolderName() override { return {}; }
    bool SfxChecked() override { return true; }
    std::optional<std::wstring> SelectedBank() override { return std::nullopt; }
    std::string ActionState() override { return {}; }
    void SetRunState(RunState to, ToolOption) override {
        states.push_back(to);
        state = to;
    }
    bool ParkFocusOffStart() override { return false; }
    void ReturnParkedFocus() override {}
    void ProcessMessages() override { ++pumps; }
    void ShowMessage(const std::wstring&) override {}
    bool AskYesNo(const std::wstring&) override { return false; }

    RunState state = RunState::Idle;
    std::vector<RunState> states; // every change, in order
    int pumps = 0;
};

TEST(WaitForTool, ReadsNoProcessListWhileItsProcessRunsThenOnlyAtAGentlePace) {
    HeldProcess held;
    ASSERT_TRUE(held.Process().Running()) << "the held process did not start";
    CountingHost host(held);
    CountingView view;

    WaitForTool(host, view, L"dunq_sfx.exe", held.Process(), ToolOption::Extract);

    EXPECT_EQ(host.readsWhileRunning, 0);
    EXPECT_EQ(host.wakeUpsBeforeFirstRead, WakeUpsWhileRunning);
    EXPECT_EQ(host.waitsNotOnTheRunningProcess, 0);
    // Every wake-up was answered by handling the window's messages.
    EXPECT_EQ(view.pumps, host.wakeUps);
    // The reads that found the tool, then the one that did not.
    ASSERT_EQ(host.readTimes.size(), ReadsStillFinding + 1);
    // A lower bound on the clock the wait itself reads: a slow machine only widens the gaps.
    for (std::size_t read = 1; read < host.readTimes.size(); ++read) {
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(
            host.readTimes[read] - host.readTimes[read - 1]);
        EXPECT_GE(gap, GentlePace) << "reads " << read << " and " << read + 1 << " came too close";
    }
    // Busy once for the whole wait, then idle.
    EXPECT_EQ(view.states, (std::vector<RunState>{RunState::RunningToolkit, RunState::Idle}));
}

} // namespace
} // namespace kvb
