#pragma once
// A process the program started, owned until it is released; no <windows.h> here.
#include <optional>
#include <string>

namespace kvb {

class StartedProcess {
public:
    StartedProcess() = default;
    explicit StartedProcess(void* handle) : handle_(handle) {}
    ~StartedProcess();
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;
    StartedProcess(StartedProcess&& other) noexcept;
    StartedProcess& operator=(StartedProcess&& other) noexcept;

    void* Handle() const { return handle_; }
    bool Running() const;
    // The exit code once the process has ended.
    std::optional<unsigned long> ExitCode() const;

private:
    void* handle_ = nullptr;
};

struct LaunchResult {
    bool started = false;
    std::wstring error;     // the system's reason when the start failed
    StartedProcess process; // may hold nothing when the shell reused a running program
};

} // namespace kvb
