#pragma once
// A file being written is flushed on a thread of its own a stretch at a time, so that the disk
// takes the bytes while the copy goes on and the last flush has little left to write.
#include "host/Handles.h"
#include "host/WorkerThread.h"

#include <atomic>

namespace kvb {

class FlushBehind {
public:
    // The file stays open, and is written by this thread only, until Finish or destruction.
    explicit FlushBehind(HANDLE file);
    ~FlushBehind();
    FlushBehind(const FlushBehind&) = delete;
    FlushBehind& operator=(const FlushBehind&) = delete;

    // After each write of the file: every stretch written wakes the flushing thread.
    void Written(unsigned long bytes);
    // Ends the flushing thread, then flushes the rest here: 0 once every byte written is on the
    // disk, else the system's error code of the first flush that failed.
    unsigned long Finish();

private:
    void FlushWhenDue();
    void Stop();

    HANDLE file_;
    KernelHandle due_; // an event: a stretch has been written, or the thread is to end
    unsigned long long sinceFlush_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<unsigned long> error_ = 0;
    bool finished_ = false;
    WorkerThread flusher_; // last: it starts once everything it reads is made
};

} // namespace kvb
