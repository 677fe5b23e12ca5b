// kvb_copy_bench [runs]
//
// Keeping a 500 MB bank before an import: the host's checked copy (temporary name, read-back
// comparison, rename) timed against a plain CopyFileW of the same file; then KVB.exe made to
// import a bank of that size while this process sends WM_NULL to its window every 20 ms with
// SendMessageTimeout, until the kept copy has its name. Each figure is a median over the
// runs, printed as "bench.<key> <value>" lines; exit code 1 after a "bench.error" line.
#include "bench/BenchReport.h"
#include "bench/RoundTrips.h"
#include "host/Win32Host.h"
#include "originals/GameLayout.h"
#include "tests/e2e/driver/KvbDriver.h"
#include "tests/fixtures/FixtureLog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kvb::bench {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t BankBytes = 500u << 20;
constexpr auto RoundTripPace = 20ms;
constexpr unsigned StartTimeoutMs = 20000;
constexpr unsigned CopyTimeoutMs = 300000;
constexpr char Bank[] = "game\\audio\\SFX\\FEET";
constexpr char KeptBank[] = "work\\originals\\audio\\SFX\\FEET";

template <typename T> T Require(T got, const std::string& what) {
    if (!got) {
        throw std::runtime_error(what + " failed");
    }
    return got;
}

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end()); // the bench's own ASCII paths only
}

// A bank whose bytes are not all alike, written in pieces.
void WriteBank(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    std::string piece(1 << 20, '\0');
    for (std::size_t written = 0; written < BankBytes; written += piece.size()) {
        for (std::size_t i = 0; i < piece.size(); i += 4096) {
            piece[i] = static_cast<char>(written / piece.size() + i);
        }
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
    Require(static_cast<bool>(out), "writing the bank");
}

// A fresh install that comes up at step 5 choosing import and sfx, its game holding the bank.
e2e::Install LayOutImport() {
    e2e::Install install = e2e::Install::Fresh();
    install.CopyIn(KVB_EXE, "KVB.exe");
    install.CopyIn(KVB_FIXTURES_DIR "\\dunq_sfx.exe", "dunq_sfx.exe");
    install.CopyIn(KVB_FIXTURES_DIR "\\dunq_stream.exe", "dunq_stream.exe");
    install.MakeFile("game\\audio\\CONFIG\\BankLkup.dat", "table");
    install.MakeFolder("game\\audio\\SFX");
    install.MakeFolder("work\\SFX\\FEET");
    WriteBank(install.FilePath(Bank));
    install.MakeFile("config.ini", "[config]\r\ndossexportimport=" + install.FilePath("work") +
                                       "\r\ndossier=" + install.FilePath("game") +
                                       "\r\noption=import\r\nmethod=sfx\r\n");
    return install;
}

bool Exists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

double TimeCopy(const std::function<bool()>& copy) {
    const Clock::time_point start = Clock::now();
    Require(copy(), "a copy");
    return MillisecondsBetween(start, Clock::now());
}

void BenchCopies(const e2e::Install& install, int runs) {
    Win32Host host;
    const std::wstring from = Wide(install.FilePath(Bank));
    const std::wstring checkedTo = Wide(install.FilePath("checked"));
    const std::wstring plainTo = Wide(install.FilePath("plain"));
    std::vector<double> checked, plain;
    for (int run = 0; run < runs; ++run) {
        ::DeleteFileW(checkedTo.c_str());
        ::DeleteFileW(plainTo.c_str());
        checked.push_back(TimeCopy([&] {
            FileStore& store = host.Files();
            const std::wstring partial = checkedTo + PartialEnding;
            return store.WriteCopy(from, partial).state == FileState::Present &&
                   store.Compare(from, partial).empty() &&
                   store.Rename(partial, checkedTo, false).done;
        }));
        plain.push_back(
            TimeCopy([&] { return ::CopyFileW(from.c_str(), plainTo.c_str(), FALSE) != 0; }));
        Report("run", std::to_string(run + 1) + " checked_ms " + std::to_string(checked.back()) +
                          " plain_ms " + std::to_string(plain.back()));
    }
    ::DeleteFileW(checkedTo.c_str());
    ::DeleteFileW(plainTo.c_str());
    ReportMilliseconds("checked_copy_median_ms", Median(checked));
    ReportMilliseconds("plain_copyfilew_median_ms", Median(plain));
}

// Round trips to the window from the press until the kept bank has its name.
RoundTrips SampleWhileKeeping(const e2e::Install& install, HWND window) {
    RoundTrips trips;
    const std::string kept = install.FilePath(KeptBank);
    const Clock::time_point limit = Clock::now() + std::chrono::milliseconds(CopyTimeoutMs);
    while (!Exists(kept) && Clock::now() < limit) {
        const Clock::time_point sent = Clock::now();
        DWORD_PTR result = 0;
        if (::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, RoundTripLimitMs, &result)) {
            trips.milliseconds.push_back(MillisecondsBetween(sent, Clock::now()));
        } else {
            trips.milliseconds.push_back(RoundTripLimitMs);
            ++trips.unanswered;
        }
        std::this_thread::sleep_until(sent + RoundTripPace);
    }
    Require(Exists(kept), "keeping the bank");
    return trips;
}

void BenchWindow(const e2e::Install& install, int runs) {
    std::vector<double> medians, maxima;
    for (int run = 0; run < runs; ++run) {
        // Each run keeps the originals anew.
        for (const std::string kept : {KeptBank, "work\\originals\\audio\\CONFIG\\BankLkup.dat"}) {
            ::DeleteFileA(install.FilePath(kept).c_str());
        }
        e2e::Process kvb = e2e::Process::Start(install.FilePath("KVB.exe"));
        HWND main = Require(e2e::WaitForWindow(kvb.Id(), "FrmMain", StartTimeoutMs), "KVB's start");
        Require(e2e::SelectListItem(e2e::FindControl(main, "LstFiles"), 0), "selecting FEET");
        Require(e2e::Click(e2e::FindControl(main, "CmdStart")), "clicking CmdStart");
        const RoundTrips trips = SampleWhileKeeping(install, main);
        const auto box = Require(e2e::WaitForMessageBox(kvb.Id(), {}, 60000), "the end message");
        Require(e2e::Answer(*box), "answering the end message");
        Require(e2e::Click(e2e::FindControl(main, "CmdQuit")) && kvb.WaitForExit(), "quitting");
        medians.push_back(Median(trips.milliseconds));
        maxima.push_back(*std::max_element(trips.milliseconds.begin(), trips.milliseconds.end()));
        Report("run", std::to_string(run + 1) + " roundtrips " +
                          std::to_string(trips.milliseconds.size()) + " median_ms " +
                          std::to_string(medians.back()) + " max_ms " +
                          std::to_string(maxima.back()) + " unanswered " +
                          std::to_string(trips.unanswered));
    }
    ReportMilliseconds("roundtrip_median_ms", Median(medians));
    ReportMilliseconds("roundtrip_max_ms_median", Median(maxima));
}

} // namespace
} // namespace kvb::bench

int main(int argc, char** argv) {
    using namespace kvb::bench;
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    if (runs < 1) {
        std::fprintf(stderr, "usage: kvb_copy_bench [runs]\n");
        return 2;
    }
    try {
        const kvb::e2e::Install install = LayOutImport();
        BenchCopies(install, runs);
        BenchWindow(install, runs);
        return 0;
    } catch (const std::exception& error) {
        Report("error", error.what());
        return 1;
    }
}
