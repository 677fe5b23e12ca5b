/*
 * Checks the process helpers against real programs: where they start, how they are killed, and how
 * they are found by name, by parent and through a tree of descendants. The fixture tests begin
 * with a probe already running, while the plain ones prepare their own install folder. An end is
 * confirmed through exit codes, waits of zero length or separately opened handles, so a kill must
 * be complete when the call returns.
 */
#include "tests/e2e/driver/ProbeFixture.h"

#include "host/Handles.h"

#include <shellapi.h>

#include <algorithm>

namespace kvb::e2e {
namespace {

TEST(Process, StartsInTheExecutablesFolderUnlessToldOtherwise) {
    const Install install = Install::Fresh();
    install.MakeFolder("elsewhere");
    install.CopyIn(KVB_E2E_PROBE_EXE, "Probe.exe");
    // The first round names no folder and expects the install's own path; the second names
    // "elsewhere" and expects that.
    for (const std::string& folder : {std::string(), install.FilePath("elsewhere")}) {
        Process probe = Process::Start(install.FilePath("Probe.exe"), folder);
        HWND form = WaitForWindow(probe.Id(), "FrmProbe");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(Text(FindControl(form, "LblCwd")), folder.empty() ? install.Path() : folder);
    }
}

TEST(Process, StartingAMissingProgramThrows) {
    const Install install = Install::Fresh();
    EXPECT_THROW(Process::Start(install.FilePath("KVB.exe")), std::runtime_error);
}

TEST_F(ProbeTest, KillEndsTheProcessWithTheKillCode) {
    EXPECT_TRUE(probe.IsRunning());
    EXPECT_EQ(probe.ExitCode(), std::nullopt);
    probe.Kill();
    EXPECT_FALSE(probe.IsRunning());
    EXPECT_EQ(probe.ExitCode(), Process::KilledExitCode);
}

TEST(Process, AProcessObjectKillsWhatItStartedWhenItGoesOrIsReplaced) {
    const Install install = Install::Fresh();
    // Opens a second handle while the process still runs. It outlives the Process object and keeps
    // referring to the same process, even if the id is given out again.
    const auto watch = [](const Process& process) {
        return KernelHandle(::OpenProcess(SYNCHRONIZE, FALSE, process.Id()));
    };
    // A timeout of 0 only asks: the process must have ended before the destructor or the
    // assignment returned.
    const auto ended = [](const KernelHandle& process) {
        return ::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0;
    };
    KernelHandle replaced;
    KernelHandle last;
    {
        Process probe = StartProbe(install);
        replaced = watch(probe);
        // The new probe is started before the assignment kills the old one, so both run for a
        // moment.
        probe = Process::Start(install.FilePath("Probe.exe"));
        last = watch(probe);
        ASSERT_TRUE(replaced && last);
        EXPECT_TRUE(ended(replaced));
        EXPECT_FALSE(ended(last));
    }
    EXPECT_TRUE(ended(last));
}

TEST_F(ProbeTest, ProcessesAreFoundAndKilledByNameAndParent) {
    Process second = StartProbe(install, "Second.exe");
    Process third = Process::Start(install.FilePath("Probe.exe"));

    const std::vector<DWORD> found = FindProcesses("PROBE.EXE");
    // Looks for single ids instead of a count, because the search by name is not limited to this
    // test's processes.
    EXPECT_NE(std::find(found.begin(), found.end(), probe.Id()), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), third.Id()), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), second.Id()), found.end());

    EXPECT_EQ(KillProcessesNamed("Probe.exe", probe.Id()), 0) << "none is the probe's child";
    // Two end, probe and third; second is a child of this process too, but its file has another
    // name.
    EXPECT_EQ(KillProcessesNamed("probe.exe", ::GetCurrentProcessId()), 2);
    EXPECT_TRUE(probe.WaitForExit(0));
    EXPECT_TRUE(third.WaitForExit(0));
    EXPECT_TRUE(second.IsRunning());
}

TEST_F(ProbeTest, APromptGoesWithItsConsoleHostAndTheRestOfTheTreeStays) {
    // Only this test's own tree is looked at: other tests start prompts and hosts meanwhile.
    const ProcessIdentity self = IdentityOf(::GetCurrentProcessId());
    // Ended once its host is up, and at once, while the prompt is still starting it.
    for (const bool hostFirst : {true, false}) {
        SCOPED_TRACE(hostFirst ? "after the host came" : "at once");
        // As KVB's debug button opens it: through the shell, which gives the prompt a console.
        ::ShellExecuteA(nullptr, nullptr, "CMD", nullptr, nullptr, SW_SHOWNORMAL);
        const std::vector<DWORD> prompts = FindDescendants(self, "cmd.exe");
        ASSERT_EQ(prompts.size(), 1u);
        // Taken while the prompt runs, because its start time is needed to look for its host after
        // it has ended.
        const ProcessIdentity prompt = IdentityOf(prompts.front());
        if (hostFirst) {
            ASSERT_TRUE(
                WaitUntil([&] { return FindDescendants(prompt, "conhost.exe").size() == 1; }));
        }

        EXPECT_EQ(KillDescendantsNamed(self.id, "Second.exe"), 0);
        // After the wait, prompt and host make at least 2; at once, the host may not exist yet, so
        // only the prompt is certain.
        EXPECT_GE(KillDescendantsNamed(self.id, "CMD.EXE"), hostFirst ? 2 : 1);
        EXPECT_TRUE(FindDescendants(self, "cmd.exe").empty());
        EXPECT_TRUE(FindDescendants(prompt, "conhost.exe").empty())
            << "the host goes with its prompt";
        EXPECT_TRUE(probe.IsRunning());
    }
}

} // namespace
} // namespace kvb::e2e
