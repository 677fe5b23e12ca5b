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
    EXPECT_EQ(ExecutableFileName("dunq_sfx.exe"), "dunq_sfx.exe");
    EXPECT_EQ(ExecutableFileName("C:\\KVB\\dunq_sfx.exe"), "dunq_sfx.exe");
    EXPECT_EQ(ExecutableFileName("C:dunq_sfx.exe"), "dunq_sfx.exe");
    EXPECT_EQ(ExecutableFileName("C:\\dunq_sfx.exe\\other.exe"), "other.exe");
    EXPECT_EQ(ExecutableFileName("C:\\KVB\\"), "");
}

struct LookupCase {
    const char* name;
    std::vector<ProcessEntry> entries;
    std::uint32_t expected;
};

TEST(GetProcessId, MatchesTheFileNameWithoutCaseAndTheLastMatchWins) {
    const LookupCase cases[] = {
        {"none", {{4, "explorer.exe"}, {8, "KVB.exe"}}, 0},
        {"empty snapshot", {}, 0},
        {"upper case on disk", {{4, "explorer.exe"}, {12, "DUNQ_SFX.EXE"}}, 12},
        {"full path", {{20, "C:\\KVB\\Dunq_Sfx.exe"}}, 20},
        {"two instances", {{30, "dunq_sfx.exe"}, {4, "explorer.exe"}, {31, "dunq_sfx.exe"}}, 31},
        {"folder named like the exe", {{40, "C:\\dunq_sfx.exe\\helper.exe"}}, 0},
        {"other tool", {{50, "dunq_stream.exe"}}, 0},
        {"longer name", {{60, "dunq_sfx.exe.bak"}, {61, "xdunq_sfx.exe"}}, 0},
    };
    for (const LookupCase& c : cases) {
        SnapshotHost host;
        host.entries = c.entries;
        EXPECT_EQ(GetProcessId(host, "dunq_sfx.exe"), c.expected) << c.name;
    }
}

} // namespace
} // namespace kvb
