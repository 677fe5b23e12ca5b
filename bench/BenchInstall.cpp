/*
 * Builds a fresh install by copying in the front ends and toolkit executables, making the game and
 * work folders, and writing a config.ini that names both by their full paths.
 */
#include "bench/BenchInstall.h"

#include "bench/BenchNames.h"
#include "tests/fixtures/FixtureLog.h"

#include <string>

namespace kvb::bench {

e2e::Install LayOutInstall(unsigned long toolSleepMs) {
    e2e::Install install = e2e::Install::Fresh();
    install.CopyIn(KVB_EXE, "KVB.exe");
    install.CopyIn(KVB_REFERENCE_EXE, ReferenceExe);
    for (const std::string tool : {"dunq_sfx.exe", "dunq_stream.exe"}) {
        install.CopyIn(KVB_FIXTURES_DIR "\\" + tool, tool);
    }
    install.MakeFolder("game");
    install.MakeFolder("work");
    install.MakeFile("config.ini", "[config]\r\ndossexportimport=" + install.FilePath("work") +
                                       "\r\ndossier=" + install.FilePath("game") +
                                       "\r\noption=extract\r\nmethod=sfx\r\n");
    // Only dunq_sfx.exe gets a sleep time here; dunq_stream.exe is copied in without one, because
    // the settings above choose sfx.
    fixtures::FixtureConfig config;
    config.sleepMs = toolSleepMs;
    fixtures::WriteFixtureConfig(install.FilePath(ToolExe), config);
    return install;
}

} // namespace kvb::bench
