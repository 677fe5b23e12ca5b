// kvb_copy_bench copy <kvb|copyfilew|copyfilew-flush> <from> <to>
// kvb_copy_bench window [runs]
//
// copy: one copy of a file, timed: the host's checked copy as KVB keeps a bank (temporary
// name, flushed, read back and compared, renamed); a plain CopyFileW, which returns before
// the bytes reach the disk; or CopyFileW followed by FlushFileBuffers on the copy, the same
// promise as KVB's. The target is replaced. run-copy-bench.sh runs it side by side with cp.
//
// window: KVB.exe made to import a 500 MB bank while this process sends WM_NULL to its
// window every 20 ms with SendMessageTimeout, until the kept copy has its name.
//
// Figures are printed as "bench.<key> <value>" lines; exit code 1 after a "bench.error" line.
#include "bench/BenchReport.h"
#include "bench/RoundTrips.h"
#include "host/Win32Host.h"
#include "originals/GameLayout.h"
#include "tests/e2e/driver/KvbDriver.h"
#include "tests/fixtures/FixtureLog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
// A window that answers within a frame of a 60 Hz screen looks alive.
constexpr double AnswerWithinMs = 16;
constexpr unsigned StartTimeoutMs = 20000;
constexpr unsigned CopyTimeoutMs = 300000;
constexpr char Bank[] = "game\\audio\\SFX\\FEET";
// Below the settings folder (the install's), in the game folder's own folder of originals.
constexpr char OriginalsFolder[] = "originals";
constexpr char KeptBankBelowGame[] = "\\audio\\SFX\\FEET";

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
    Require(copy(), "the copy");
    return MillisecondsBetween(start, Clock::now());
}

bool CopyThenFlush(const std::wstring& from, const std::wstring& to) {
    if (!::CopyFileW(from.c_str(), to.c_str(), FALSE)) {
        return false;
    }
    const HANDLE copy = ::CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool flushed = ::FlushFileBuffers(copy) != 0;
    ::CloseHandle(copy);
    return flushed;
}

void BenchCopy(const std::string& method, const std::wstring& from, const std::wstring& to) {
    Win32Host host;
    std::function<bool()> copy;
    if (method == "kvb") {
        copy = [&] {
            FileStore& store = host.Files();
            const std::wstring partial = to + PartialEnding;
            return store.WriteCopy(from, partial).state == FileState::Present &&
                   store.Compare(from, partial).empty() && store.Rename(partial, to, false).done;
        };
    } else if (method == "copyfilew") {
        copy = [&] { return ::CopyFileW(from.c_str(), to.c_str(), FALSE) != 0; };
    } else if (method == "copyfilew-flush") {
        copy = [&] { return CopyThenFlush(from, to); };
    } else {
        throw std::runtime_error("no copy method " + method);
    }
    ReportMilliseconds("copy_ms", TimeCopy(copy));
}

// The kept bank's path, once KVB has made the game's folder of originals; empty before.
std::string KeptBank(const e2e::Install& install) {
    WIN32_FIND_DATAA found = {};
    const std::string pattern = install.FilePath(std::string(OriginalsFolder) + "\\*");
    const HANDLE search = ::FindFirstFileA(pattern.c_str(), &found);
    std::string kept;
    for (bool more = search != INVALID_HANDLE_VALUE; more && kept.empty();
         more = ::FindNextFileA(search, &found) != 0) {
        if (found.cFileName[0] != '.' && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            kept = install.FilePath(std::string(OriginalsFolder) + "\\" + found.cFileName +
                                    KeptBankBelowGame);
        }
    }
    if (search != INVALID_HANDLE_VALUE) {
        ::FindClose(search);
    }
    return kept;
}

// Round trips to the window from the press until the kept bank has its name.
RoundTrips SampleWhileKeeping(const e2e::Install& install, HWND window) {
    RoundTrips trips;
    const auto kept = [&] {
        const std::string path = KeptBank(install);
        return !path.empty() && Exists(path);
    };
    const Clock::time_point limit = Clock::now() + std::chrono::milliseconds(CopyTimeoutMs);
    while (!kept() && Clock::now() < limit) {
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
    Require(kept(), "keeping the bank");
    return trips;
}

void BenchWindow(const e2e::Install& install, int runs) {
    std::vector<double> medians, maxima;
    for (int run = 0; run < runs; ++run) {
        // Each run keeps the originals anew.
        std::filesystem::remove_all(install.FilePath(OriginalsFolder));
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
        const auto late = std::count_if(trips.milliseconds.begin(), trips.milliseconds.end(),
                                        [](double ms) { return ms > AnswerWithinMs; });
        Report("run", std::to_string(run + 1) + " roundtrips " +
                          std::to_string(trips.milliseconds.size()) + " median_ms " +
                          std::to_string(medians.back()) + " max_ms " +
                          std::to_string(maxima.back()) + " over_16ms " + std::to_string(late) +
                          " unanswered " + std::to_string(trips.unanswered));
    }
    ReportMilliseconds("roundtrip_median_ms", Median(medians));
    ReportMilliseconds("roundtrip_max_ms_median", Median(maxima));
}

} // namespace
} // namespace kvb::bench

int main(int argc, char** argv) {
    using namespace kvb::bench;
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "copy" && argc == 5) {
            BenchCopy(argv[2], Wide(argv[3]), Wide(argv[4]));
            return 0;
        }
        if (mode == "window" && argc <= 3) {
            const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
            if (runs >= 1) {
                const kvb::e2e::Install install = LayOutImport();
                BenchWindow(install, runs);
                return 0;
            }
        }
    } catch (const std::exception& error) {
        Report("error", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: kvb_copy_bench copy <kvb|copyfilew|copyfilew-flush> <from> <to>\n"
                         "       kvb_copy_bench window [runs]\n");
    return 2;
}
