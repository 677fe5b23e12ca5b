#pragma once
// Processes started as a user would start them, and the ones they start in turn.
#include "host/Handles.h"
#include "tests/e2e/driver/Wait.h"

#include <optional>
#include <string>
#include <vector>

namespace kvb::e2e {

class Process {
public:
    static constexpr DWORD KilledExitCode = 1;

    // Starts `exePath` without arguments, the way Explorer does on a double click: the
    // working folder is the executable's own unless `workingDir` names another. Throws
    // std::runtime_error when it cannot be started.
    static Process Start(const std::string& exePath, const std::string& workingDir = {});
    ~Process(); // kills it if it still runs
    Process(Process&&) noexcept = default;
    Process& operator=(Process&& other) noexcept; // kills the one it replaces
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    DWORD Id() const { return id_; }
    DWORD MainThreadId() const { return threadId_; }
    bool IsRunning() const;
    bool WaitForExit(unsigned timeoutMs = DefaultTimeoutMs) const;
    std::optional<DWORD> ExitCode() const; // nothing while it runs
    void Kill();

private:
    Process(KernelHandle process, KernelHandle thread, DWORD id, DWORD threadId);

    KernelHandle process_;
    KernelHandle thread_;
    DWORD id_ = 0;
    DWORD threadId_ = 0;
};

// Ids of the running processes whose executable file is `exeName` ("cmd.exe"), any case.
std::vector<DWORD> FindProcesses(const std::string& exeName);

// Ends the processes named `exeName`, only the children of `parentId` when given (Wine's own
// explorer.exe must survive a test that closes the Explorer window it opened). Returns how
// many ended.
int KillProcessesNamed(const std::string& exeName, std::optional<DWORD> parentId = std::nullopt);

// A process as a walk of the tree knows it: ids are given out again (under Wine within
// seconds), and the start time tells a process from a later one that has its id.
struct ProcessIdentity {
    DWORD id = 0;
    ULONGLONG startedAt = 0; // 0 when it could not be asked (it had ended, say)
};
ProcessIdentity IdentityOf(DWORD id);

// Ids of the processes named `exeName` that `ancestor` started, or those in turn started; an
// ancestor that has ended still leads to them. Nothing outside that tree is looked at.
std::vector<DWORD> FindDescendants(const ProcessIdentity& ancestor, const std::string& exeName);

// Ends every process started by `ancestorId`, and by those in turn (a command prompt and its
// console host, say): each before what it started, so that one being started as the walk
// comes by is not missed. Returns how many ended.
int KillDescendants(DWORD ancestorId);

// Ends each process named `exeName` among those descendants, with the processes it started
// in turn, and leaves the rest of the tree running: a command prompt and its console host
// go, a toolkit run beside them goes on. Returns how many ended.
int KillDescendantsNamed(DWORD ancestorId, const std::string& exeName);

} // namespace kvb::e2e
