// Finding the toolkit by its file name among real processes.
#include "host/Win32Host.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "toolkit/ProcessLookup.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace kvb {
namespace {

using test::ChildProcess;
using test::TempFolder;

constexpr char Sleeping[] = "KVB_FIXTURE_SLEEP_MS=20000";

// A copy of the stand-in toolkit under another name, started sleeping.
std::string CopyStandIn(const TempFolder& folder, const std::string& relative) {
    const std::string path = folder / relative;
    ::CopyFileA(KVB_FIXTURES_DIR "\\dunq_sfx.exe", path.c_str(), FALSE);
    return path;
}

TEST(ProcessLookupOnWindows, NoneRunning) {
    Win32Host host;
    // The lookup sees processes whoever started them, so this holds only while no other
    // dunq_stream.exe runs on the machine.
    EXPECT_EQ(GetProcessId(host, L"dunq_stream.exe"), 0u);
}

TEST(ProcessLookupOnWindows, AnUpperCaseNameOnDiskMatches) {
    Win32Host host;
    TempFolder folder;
    // The quotes keep a path with spaces in one piece. The name on disk is upper case and the
    // wanted one lower: GetProcessId folds both before comparing.
    ChildProcess child('"' + CopyStandIn(folder, "DUNQ_STREAM.EXE") + '"', Sleeping);
    ASSERT_TRUE(child.Running());
    EXPECT_EQ(GetProcessId(host, L"dunq_stream.exe"), child.Id());
}

TEST(ProcessLookupOnWindows, TwoInstancesGiveTheLaterEntry) {
    Win32Host host;
    TempFolder folder;
    const std::string exe = '"' + CopyStandIn(folder, "dunq_stream.exe") + '"';
    ChildProcess first(exe, Sleeping);
    ChildProcess second(exe, Sleeping);
    DWORD last = 0;
    // The expected identifier comes from the snapshot's own order, since the process started
    // second need not be listed second.
    for (const ProcessEntry& entry : host.Processes()) {
        if (entry.id == first.Id() || entry.id == second.Id()) {
            last = entry.id;
        }
    }
    // Without this, two children absent from the snapshot would let 0 equal 0 below.
    ASSERT_NE(last, 0u);
    EXPECT_EQ(GetProcessId(host, L"dunq_stream.exe"), last);
}

TEST(ProcessLookupOnWindows, AFolderNamedLikeTheToolDoesNotMatch) {
    Win32Host host;
    TempFolder folder;
    folder.MakeFolder("dunq_stream.exe");
    ChildProcess child('"' + CopyStandIn(folder, "dunq_stream.exe\\helper.exe") + '"', Sleeping);
    ASSERT_TRUE(child.Running());
    EXPECT_EQ(GetProcessId(host, L"dunq_stream.exe"), 0u);
    // Shows that the child can be found at all, so the 0 above comes from the name comparison.
    EXPECT_EQ(GetProcessId(host, L"helper.exe"), child.Id());
}

} // namespace
} // namespace kvb
