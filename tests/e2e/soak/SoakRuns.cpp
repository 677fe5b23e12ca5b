#include "tests/e2e/soak/SoakSession.h"

#include "tests/fixtures/FixtureLog.h"

#include <array>

namespace kvb::e2e::soak {
namespace {

constexpr std::array Toolkit = {"dunq_sfx.exe", "dunq_stream.exe"};

std::string FileNameOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool SameFileName(const std::string& a, const std::string& b) {
    return ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

} // namespace

void SoakSession::ConfigureToolkit(const EventDraws& draws) {
    // A run starting now would read its side file half old, half new.
    if (Busy()) {
        Note("toolkit setting: kept while a run goes on");
        return;
    }
    const unsigned long sleepMs = Below(draws.target, 8) * 100;
    const unsigned long exitCode = Below(draws.variant, 3) == 0 ? 1 + Below(draws.detail, 254) : 0;
    Note("toolkit setting: sleep " + std::to_string(sleepMs) + " ms, exit code " +
         std::to_string(exitCode));
    UseSetting(sleepMs, exitCode);
}

void SoakSession::UseSetting(unsigned long sleepMs, unsigned long exitCode) {
    ToolkitSetting setting;
    setting.log = install.FilePath("toolkit-" + std::to_string(settings_.size()) + ".log");
    setting.sleepMs = sleepMs;
    setting.exitCode = exitCode;
    for (const char* tool : Toolkit) {
        fixtures::FixtureConfig config;
        config.log = setting.log;
        config.sleepMs = sleepMs;
        config.exitCode = exitCode;
        // Imports rewrite the game's bank and table, as the toolkit does.
        config.importRewrite = "imported with setting " + std::to_string(settings_.size());
        fixtures::WriteFixtureConfig(install.FilePath(tool), config);
    }
    settings_.push_back(setting);
}

void SoakSession::CheckRunOutcome(const RunOutcome& outcome) {
    CollectRuns();
    if (pendingRuns_.empty()) {
        Fail("KVB reports the end of a toolkit run, but none ran since the last report");
        return;
    }
    const PendingRun run = pendingRuns_.front();
    pendingRuns_.pop_front();
    const std::string ran = std::string(run.extract ? "an extract" : "an import") + " by " +
                            run.exeName + " with exit code " + std::to_string(run.exitCode);
    if (outcome.exitCode != run.exitCode || outcome.extract != run.extract ||
        (!outcome.exeName.empty() && !SameFileName(outcome.exeName, run.exeName))) {
        Fail("KVB's report does not match the run: the toolkit ran " + ran);
        return;
    }
    // One press, one operation: the one checked when Start was pressed.
    FollowLog();
    if (run.extract != (model_->StartedOption() == "extract")) {
        Fail("the toolkit ran " + ran + " where Start was pressed with " + model_->StartedOption() +
             " checked");
    }
}

void SoakSession::CollectRuns() {
    for (std::size_t i = scanFrom_; i < settings_.size(); ++i) {
        ToolkitSetting& setting = settings_[i];
        std::vector<fixtures::FixtureRecord> records;
        std::string error;
        // A stand-in may be writing its record at this moment.
        const bool read = WaitUntil(
            [&] {
                try {
                    records = fixtures::ReadFixtureLog(setting.log);
                    return true;
                } catch (const std::runtime_error& e) {
                    error = e.what();
                    return false;
                }
            },
            2000);
        if (!read) {
            Fail("the toolkit log cannot be read: " + error);
            return;
        }
        for (std::size_t r = setting.recordsSeen; r < records.size(); ++r) {
            const std::vector<std::string>& args = records[r].args;
            pendingRuns_.push_back(
                {setting.exitCode, FileNameOf(args.at(0)), args.size() > 1 && args[1] == "-e"});
            ++tally_["toolkit runs"];
        }
        setting.recordsSeen = records.size();
    }
    scanFrom_ = settings_.size() - 1;
}

} // namespace kvb::e2e::soak
