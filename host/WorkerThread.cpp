#include "host/WorkerThread.h"

#include <windows.h>

#include <stdexcept>

namespace kvb {

WorkerThread::WorkerThread(std::function<void()> work) : work_(std::move(work)) {
    // A thread of the system's own rather than std::thread, whose runtime (a pthreads layer)
    // would cost the executable more than this whole class, and whose handle no wait could
    // take together with the window's input.
    handle_ = ::CreateThread(nullptr, 0, &WorkerThread::Run, this, 0, nullptr);
    if (!handle_) {
        throw std::runtime_error("no thread could be started for the work");
    }
}

WorkerThread::~WorkerThread() {
    ::WaitForSingleObject(handle_, INFINITE);
    ::CloseHandle(handle_);
}

bool WorkerThread::Ended() const {
    return ::WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0;
}

unsigned long __stdcall WorkerThread::Run(void* self) {
    auto& worker = *static_cast<WorkerThread*>(self);
    try {
        worker.work_();
    } catch (...) {
        worker.failure_ = std::current_exception();
    }
    return 0;
}

} // namespace kvb
