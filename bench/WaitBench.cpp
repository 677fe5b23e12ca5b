// kvb_wait_bench <kvb | reference | startup>
//
// kvb, reference: lays out a fresh install whose toolkit stand-in sleeps 10 s, starts the
// front end (KVB.exe, then made to extract the GENRL bank; or the reference program, which
// starts the toolkit on its own) and measures it while the toolkit runs: how long a message
// sent to its window takes to be handled, and how long after the toolkit's exit its message
// shows. "bench.wait_start" and "bench.wait_stop" are printed the moment the toolkit's run is
// seen to begin and to end, "bench.wait_settled" once it has run a second, so that a script
// can read the processor time spent in between.
//
// startup: the time from starting KVB.exe to its main window showing.
//
// Every figure is a "bench.<key> <value>" line on stdout. Exit code 0 when every step went
// through, 1 after a "bench.error" line.
#include "bench/BenchInstall.h"
#include "bench/BenchNames.h"
#include "bench/BenchReport.h"
#include "bench/RoundTrips.h"
#include "tests/e2e/driver/KvbDriver.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kvb::bench {
namespace {

using namespace std::chrono_literals;

constexpr unsigned long ToolSleepMs = 10000;
constexpr auto RoundTripPace = 200ms;
// Wine starts the toolkit, and a console host for it, within a few hundred milliseconds of
// its start: a cost of the toolkit's own, whichever front end waits for it.
constexpr DWORD ToolSettleMs = 1000;
// A cold Wine start plus the splash.
constexpr unsigned StartTimeoutMs = 20000;
constexpr unsigned MessageTimeoutMs = 10000;

template <typename T> T Require(T got, const std::string& what) {
    if (!got) {
        throw std::runtime_error(what + " failed");
    }
    return got;
}

void ReportTarget(const e2e::Process& process, const std::string& exePath) {
    Report("pid", std::to_string(process.Id()));
    Report("exe", exePath);
}

// The toolkit started for the front end, opened only to see it end.
KernelHandle OpenTool() {
    DWORD id = 0;
    e2e::WaitUntil(
        [&] {
            const std::vector<DWORD> ids = e2e::FindProcesses(ToolExe);
            id = ids.empty() ? 0 : ids.front();
            return id != 0;
        },
        e2e::DefaultTimeoutMs, 5);
    return Require(KernelHandle(id ? ::OpenProcess(SYNCHRONIZE, FALSE, id) : nullptr),
                   std::string("finding ") + ToolExe);
}

// The message box's time is taken before the look that finds it, so reading the box
// does not count.
std::optional<e2e::MessageBoxInfo> WaitForMessage(DWORD processId, Clock::time_point& shown) {
    std::optional<e2e::MessageBoxInfo> box;
    e2e::WaitUntil(
        [&] {
            shown = Clock::now();
            box = e2e::WaitForMessageBox(processId, {}, 0);
            return box.has_value();
        },
        MessageTimeoutMs, 1);
    return box;
}

void ReportRoundTrips(const RoundTrips& trips) {
    Report("roundtrip_count", std::to_string(trips.milliseconds.size()));
    Report("roundtrip_unanswered", std::to_string(trips.unanswered));
    ReportMilliseconds("roundtrip_median_ms", Median(trips.milliseconds));
    const auto longest = std::max_element(trips.milliseconds.begin(), trips.milliseconds.end());
    ReportMilliseconds("roundtrip_max_ms", longest == trips.milliseconds.end() ? 0 : *longest);
}

// Measures the front end while the toolkit runs, then answers the message it shows after.
void MeasureWait(const e2e::Process& frontEnd, HWND window) {
    const KernelHandle tool = OpenTool();
    Report("wait_start");
    RoundTrips trips;
    std::jthread sampler([&] { trips = SampleRoundTrips(window, tool.Get(), RoundTripPace); });
    if (::WaitForSingleObject(tool.Get(), ToolSettleMs) == WAIT_TIMEOUT) {
        Report("wait_settled");
    }
    ::WaitForSingleObject(tool.Get(), INFINITE);
    const Clock::time_point ended = Clock::now();
    Report("wait_stop");
    Clock::time_point shown;
    const std::optional<e2e::MessageBoxInfo> box = WaitForMessage(frontEnd.Id(), shown);
    sampler.join(); // it stops once the toolkit has ended
    ReportRoundTrips(trips);
    Require(box.has_value(), "waiting for the message after the toolkit");
    ReportMilliseconds("end_to_message_ms", MillisecondsBetween(ended, shown));
    Require(e2e::Answer(*box), "answering the message");
}

HWND Control(HWND form, const std::string& name) {
    return Require(e2e::FindControl(form, name), "finding " + name);
}

void BenchKvb() {
    const e2e::Install install = LayOutInstall(ToolSleepMs);
    e2e::Process kvb = e2e::Process::Start(install.FilePath("KVB.exe"));
    HWND main = Require(e2e::WaitForWindow(kvb.Id(), "FrmMain", StartTimeoutMs), "KVB's start");
    ReportTarget(kvb, install.FilePath("KVB.exe"));
    HWND list = Control(main, "LstFiles");
    const std::vector<std::string> banks = e2e::ListItems(list);
    const auto genrl = std::find(banks.begin(), banks.end(), "GENRL");
    Require(genrl != banks.end() &&
                e2e::SelectListItem(list, static_cast<int>(genrl - banks.begin())),
            "selecting GENRL");
    Require(e2e::Click(Control(main, "CmdStart")), "clicking CmdStart");
    MeasureWait(kvb, main);
    Require(e2e::Click(Control(main, "CmdQuit")) && kvb.WaitForExit(), "quitting KVB");
}

HWND WaitForReferenceWindow(DWORD processId) {
    HWND found = nullptr;
    e2e::WaitUntil(
        [&] {
            found = ::FindWindowA(ReferenceWindowClass, nullptr);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(found, &owner);
            return found && owner == processId && ::IsWindowVisible(found);
        },
        StartTimeoutMs);
    return found;
}

void BenchReference() {
    const e2e::Install install = LayOutInstall(ToolSleepMs);
    e2e::Process reference = e2e::Process::Start(install.FilePath(ReferenceExe));
    HWND window = Require(WaitForReferenceWindow(reference.Id()), "the reference program's start");
    ReportTarget(reference, install.FilePath(ReferenceExe));
    MeasureWait(reference, window);
    Require(reference.WaitForExit(), "the reference program's exit");
}

void BenchStartup() {
    const e2e::Install install = LayOutInstall(0);
    const Clock::time_point started = Clock::now();
    e2e::Process kvb = e2e::Process::Start(install.FilePath("KVB.exe"));
    HWND main = nullptr;
    Clock::time_point shown;
    e2e::WaitUntil(
        [&] {
            shown = Clock::now();
            main = e2e::WaitForWindow(kvb.Id(), "FrmMain", 0);
            return main != nullptr;
        },
        StartTimeoutMs, 5);
    Require(main, "KVB's start");
    ReportMilliseconds("startup_ms", MillisecondsBetween(started, shown));
    Require(e2e::Click(Control(main, "CmdQuit")) && kvb.WaitForExit(), "quitting KVB");
}

} // namespace
} // namespace kvb::bench

int main(int argc, char** argv) {
    using namespace kvb::bench;
    const std::map<std::string, void (*)()> modes = {
        {"kvb", BenchKvb}, {"reference", BenchReference}, {"startup", BenchStartup}};
    const auto mode = argc == 2 ? modes.find(argv[1]) : modes.end();
    if (mode == modes.end()) {
        std::fprintf(stderr, "usage: kvb_wait_bench <kvb | reference | startup>\n");
        return 2;
    }
    try {
        Report("mode", mode->first);
        mode->second();
        return 0;
    } catch (const std::exception& error) {
        Report("error", error.what());
        return 1;
    }
}
