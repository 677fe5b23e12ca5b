#include "tests/e2e/driver/Process.h"

#include "tests/e2e/driver/Win32Error.h"

#include <tlhelp32.h>

#include <algorithm>

namespace kvb::e2e {
namespace {

constexpr DWORD KillWaitMs = 5000;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool Terminate(HANDLE process) {
    return ::TerminateProcess(process, Process::KilledExitCode) &&
           ::WaitForSingleObject(process, KillWaitMs) == WAIT_OBJECT_0;
}

struct ProcessEntry {
    DWORD id;
    DWORD parentId;
    std::string exeName;
    ULONGLONG startedAt; // 0 when the process could not be asked
};

ULONGLONG StartTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!process || !::GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        return 0;
    }
    return (ULONGLONG{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

ULONGLONG StartTime(DWORD id) {
    const KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    return StartTime(process.Get());
}

std::vector<ProcessEntry> Snapshot() {
    std::vector<ProcessEntry> entries;
    FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return entries;
    }
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32First(snapshot.Get(), &entry); more;
         more = ::Process32Next(snapshot.Get(), &entry)) {
        entries.push_back({entry.th32ProcessID, entry.th32ParentProcessID, entry.szExeFile,
                           StartTime(entry.th32ProcessID)});
    }
    return entries;
}

bool SameName(const std::string& a, const std::string& b) {
    return ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// Ids are given out again soon (under Wine within seconds): a process whose parent has ended
// names an id that a newer process may hold by now, and is no child of that one.
bool IsChildOf(const ProcessEntry& child, const ProcessIdentity& parent) {
    return child.parentId == parent.id && child.id != ::GetCurrentProcessId() &&
           (child.startedAt == 0 || parent.startedAt == 0 || child.startedAt >= parent.startedAt);
}

ProcessIdentity IdentityOf(const ProcessEntry& entry) {
    return {entry.id, entry.startedAt};
}

// Every process started by `root`, and by those in turn, in the order they joined the tree.
// A root that has ended still leads to what it started.
std::vector<ProcessEntry> DescendantsOf(const std::vector<ProcessEntry>& entries,
                                        const ProcessIdentity& root) {
    std::vector<ProcessEntry> tree;
    const auto inTree = [&tree, &root](const ProcessEntry& entry) {
        return IsChildOf(entry, root) ||
               std::any_of(tree.begin(), tree.end(), [&entry](const ProcessEntry& member) {
                   return IsChildOf(entry, IdentityOf(member));
               });
    };
    // Parents come and go, so walk until no entry joins the tree any more.
    for (bool grown = true; grown;) {
        grown = false;
        for (const ProcessEntry& entry : entries) {
            const bool member =
                std::any_of(tree.begin(), tree.end(),
                            [&entry](const ProcessEntry& m) { return m.id == entry.id; });
            if (!member && inTree(entry)) {
                tree.push_back(entry);
                grown = true;
            }
        }
    }
    return tree;
}

// A process being started has no loader data to read yet; ending it then can leave Wine's
// server with half a process, so wait (briefly) until it is up or gone.
void WaitUntilStarted(DWORD id) {
    KernelHandle process(::OpenProcess(SYNCHRONIZE, FALSE, id));
    WaitUntil(
        [&] {
            if (!process || ::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0) {
                return true;
            }
            FileHandle modules(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, id));
            return static_cast<bool>(modules);
        },
        KillWaitMs);
}

// 1 when the process has ended, 0 when it could not be ended (it may have gone already).
// Its id may have been given to another process since it was read (a test program starting
// beside this one, say): only the process that started at the time read is ended.
int TerminateOne(const ProcessEntry& entry) {
    KernelHandle process(::OpenProcess(
        PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.id));
    if (!process || (entry.startedAt != 0 && StartTime(process.Get()) != entry.startedAt)) {
        return 0;
    }
    return Terminate(process.Get()) ? 1 : 0;
}

// Ends `root`, then what it started, read once it has ended: it can start nothing more by
// then, and a child it was starting as it ended is in that reading.
int KillTree(const ProcessEntry& root) {
    WaitUntilStarted(root.id);
    int killed = TerminateOne(root);
    for (const ProcessEntry& entry : Snapshot()) {
        if (IsChildOf(entry, IdentityOf(root))) {
            killed += KillTree(entry);
        }
    }
    return killed;
}

} // namespace

Process::Process(KernelHandle process, KernelHandle thread, DWORD id, DWORD threadId)
    : process_(std::move(process)), thread_(std::move(thread)), id_(id), threadId_(threadId) {}

Process Process::Start(const std::string& exePath, const std::string& workingDir) {
    std::string commandLine = "\"" + exePath + "\"";
    const std::string folder = workingDir.empty() ? FolderOf(exePath) : workingDir;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info{};
    // Wine now and then refuses a start with ERROR_INTERNAL_ERROR (about one in a few hundred,
    // while other processes come and go); only that is worth another try.
    constexpr int Attempts = 3;
    for (int attempt = 1; !::CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr,
                                            FALSE, 0, nullptr, folder.c_str(), &startup, &info);
         ++attempt) {
        if (attempt == Attempts || ::GetLastError() != ERROR_INTERNAL_ERROR) {
            throw Win32Error("CreateProcessA " + exePath);
        }
        ::Sleep(100);
    }
    return Process(KernelHandle(info.hProcess), KernelHandle(info.hThread), info.dwProcessId,
                   info.dwThreadId);
}

Process::~Process() {
    Kill();
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        Kill();
        process_ = std::move(other.process_);
        thread_ = std::move(other.thread_);
        id_ = other.id_;
        threadId_ = other.threadId_;
    }
    return *this;
}

bool Process::IsRunning() const {
    return process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

bool Process::WaitForExit(unsigned timeoutMs) const {
    return process_ && ::WaitForSingleObject(process_.Get(), timeoutMs) == WAIT_OBJECT_0;
}

std::optional<DWORD> Process::ExitCode() const {
    DWORD code = 0;
    if (IsRunning() || !process_ || !::GetExitCodeProcess(process_.Get(), &code)) {
        return std::nullopt;
    }
    return code;
}

void Process::Kill() {
    if (IsRunning()) {
        Terminate(process_.Get());
    }
}

std::vector<DWORD> FindProcesses(const std::string& exeName) {
    std::vector<DWORD> ids;
    for (const ProcessEntry& entry : Snapshot()) {
        if (SameName(entry.exeName, exeName)) {
            ids.push_back(entry.id);
        }
    }
    return ids;
}

int KillProcessesNamed(const std::string& exeName, std::optional<DWORD> parentId) {
    int killed = 0;
    for (const ProcessEntry& entry : Snapshot()) {
        if (!SameName(entry.exeName, exeName) || entry.id == ::GetCurrentProcessId() ||
            (parentId && entry.parentId != *parentId)) {
            continue;
        }
        killed += TerminateOne(entry);
    }
    return killed;
}

ProcessIdentity IdentityOf(DWORD id) {
    return {id, StartTime(id)};
}

std::vector<DWORD> FindDescendants(const ProcessIdentity& ancestor, const std::string& exeName) {
    std::vector<DWORD> ids;
    for (const ProcessEntry& entry : DescendantsOf(Snapshot(), ancestor)) {
        if (SameName(entry.exeName, exeName)) {
            ids.push_back(entry.id);
        }
    }
    return ids;
}

int KillDescendants(DWORD ancestorId) {
    const ProcessIdentity ancestor = IdentityOf(ancestorId);
    int killed = 0;
    for (const ProcessEntry& entry : Snapshot()) {
        if (IsChildOf(entry, ancestor)) {
            killed += KillTree(entry);
        }
    }
    return killed;
}

int KillDescendantsNamed(DWORD ancestorId, const std::string& exeName) {
    int killed = 0;
    for (const ProcessEntry& entry : DescendantsOf(Snapshot(), IdentityOf(ancestorId))) {
        if (SameName(entry.exeName, exeName)) {
            killed += KillTree(entry);
        }
    }
    return killed;
}

} // namespace kvb::e2e
