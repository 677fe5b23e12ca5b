/*
 * Checks how a running tool is found by its file name: ExecutableFileName takes the name out of a
 * path, and GetProcessId looks for a name in the host's list of processes. SnapshotHost returns a
 * list set by the test, so the outcome does not depend on what runs on the machine.
 */
#include "toolkit/ProcessLookup.h"

#include "tests/support/InertHost.h"

#include <gtest/gtest.h>

namespace kvb {
namespace {

class SnapshotHost : public test::InertHost {
public:
    std::vector<ProcessEntry> entries;
    std::vector<ProcessEntry> Processes() override { return entries; }
};

TEST(ExecutableFileName, TakesWhatFollowsTheLastBackslashOrColon) {
    EXPECT_EQ(ExecutableFileName(L"dunq_sfx.exe"), L"dunq_sfx.exe");
    EXPECT_EQ(ExecutableFileName(L"C:\\KVB\\dunq_sfx.exe"), L"dunq_sfx.exe");
    // A path relative to a drive's folder has no backslash, so the colon has to end the prefix
    // too.
    EXPECT_EQ(ExecutableFileName(L"C:dunq_sfx.exe"), L"dunq_sfx.exe");
    EXPECT_EQ(ExecutableFileName(L"C:\\dunq_sfx.exe\\other.exe"), L"other.exe");
    EXPECT_EQ(ExecutableFileName(L"C:\\KVB\\"), L"");
}

struct LookupCase {
    const char* name;
    std::vector<ProcessEntry> entries;
    // Zero stands for no match. Of several matches the one later in the list counts: 30 and 31
    // both fit, and 31 is expected.
    std::uint32_t expected;
};

TEST(GetProcessId, MatchesTheFileNameWithoutCaseAndTheLastMatchWins) {
    const LookupCase cases[] = {
        {"none", {{4, L"explorer.exe"}, {8, L"KVB.exe"}}, 0},
        {"empty snapshot", {}, 0},
        {"upper case on disk", {{4, L"explorer.exe"}, {12, L"DUNQ_SFX.EXE"}}, 12},
        {"full path", {{20, L"C:\\KVB\\Dunq_Sfx.exe"}}, 20},
        {"two instances", {{30, L"dunq_sfx.exe"}, {4, L"explorer.exe"}, {31, L"dunq_sfx.exe"}}, 31},
        {"folder named like the exe", {{40, L"C:\\dunq_sfx.exe\\helper.exe"}}, 0},
        {"other tool", {{50, L"dunq_stream.exe"}}, 0},
        {"longer name", {{60, L"dunq_sfx.exe.bak"}, {61, L"xdunq_sfx.exe"}}, 0},
        // Whole names compared wide: a folder outside the code page, ending in a letter whose
        // second byte in code page 932 is the backslash's, takes nothing of the file name.
        {"folder outside the code page", {{70, L"D:\\\u904A\u6232\u8868\\DUNQ_SFX.exe"}}, 70},
        {"only ASCII letters fold", {{80, L"dunq_sf\uFF38.exe"}, {81, L"dunq_sf\u0445.exe"}}, 0},
    };
    for (const LookupCase& c : cases) {
        SnapshotHost host;
        host.entries = c.entries;
        EXPECT_EQ(GetProcessId(host, L"dunq_sfx.exe"), c.expected) << c.name;
    }
}

} // namespace
} // namespace kvb
