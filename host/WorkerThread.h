#pragma once
// Work on a thread of its own, whose end the window's wait can watch along with its input;
// no <windows.h> here.
#include <exception>
#include <functional>

namespace kvb {

// Starts the work at construction; destruction waits for it to end. What the work throws is
// kept, for the thread that waits to throw.
class WorkerThread {
public:
    // Throws std::runtime_error when the system gives no thread.
    explicit WorkerThread(std::function<void()> work);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void* Handle() const { return handle_; } // signalled once the work has ended
    bool Ended() const;
    // Once ended: what the work threw, or nothing.
    std::exception_ptr Failure() const { return failure_; }

private:
    static unsigned long __stdcall Run(void* self);

    std::function<void()> work_;
    std::exception_ptr failure_;
    void* handle_ = nullptr;
};

} // namespace kvb
