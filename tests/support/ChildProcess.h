#pragma once
// A process a test starts itself; it is ended, if still running, when the test is over.
#include <windows.h>

#include <string>

namespace kvb::test {

class ChildProcess {
public:
    // Environment variables given as "NAME=value" are set for this child only.
    explicit ChildProcess(std::string commandLine, const std::string& environment = "") {
        std::string name, value;
        if (const auto equals = environment.find('='); equals != std::string::npos) {
            name = environment.substr(0, equals);
            value = environment.substr(equals + 1);
            ::SetEnvironmentVariableA(name.c_str(), value.c_str());
        }
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        if (::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &info_)) {
            ::CloseHandle(info_.hThread);
        }
        if (!name.empty()) {
            ::SetEnvironmentVariableA(name.c_str(), nullptr);
        }
    }
    ~ChildProcess() {
        if (info_.hProcess) {
            ::TerminateProcess(info_.hProcess, 0);
            ::CloseHandle(info_.hProcess);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD Id() const { return info_.dwProcessId; }
    bool Running() const {
        return info_.hProcess && ::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
    }

private:
    PROCESS_INFORMATION info_ = {};
};

} // namespace kvb::test
