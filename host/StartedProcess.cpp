/*
 * Owns one process handle and closes it once, since a move empties its source; the state queries
 * go through that handle.
 */
#include "host/StartedProcess.h"

#include <windows.h>

#include <utility>

namespace kvb {

StartedProcess::~StartedProcess() {
    if (handle_) {
        ::CloseHandle(handle_);
    }
}

StartedProcess::StartedProcess(StartedProcess&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

StartedProcess& StartedProcess::operator=(StartedProcess&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            ::CloseHandle(handle_);
        }
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

bool StartedProcess::Running() const {
    return handle_ && ::WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT;
}

std::optional<unsigned long> StartedProcess::ExitCode() const {
    DWORD code = 0;
    // Running is asked first because GetExitCodeProcess also succeeds on a live process, answering
    // STILL_ACTIVE (259).
    if (!handle_ || Running() || !::GetExitCodeProcess(handle_, &code)) {
        return std::nullopt;
    }
    return code;
}

} // namespace kvb
