#include "host/FlushBehind.h"

#include <stdexcept>

namespace kvb {

namespace {

// Large enough that a flush is worth its call, small enough that the disk is kept busy from
// early on and the last flush finds little.
constexpr unsigned long long Stretch = 64ull << 20;

KernelHandle MakeEvent() {
    KernelHandle event(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!event) {
        throw std::runtime_error("no event could be made for flushing the copy");
    }
    return event;
}

} // namespace

FlushBehind::FlushBehind(HANDLE file)
    : file_(file), due_(MakeEvent()), flusher_([this] { FlushWhenDue(); }) {}

FlushBehind::~FlushBehind() {
    Stop();
}

void FlushBehind::Written(unsigned long bytes) {
    sinceFlush_ += bytes;
    if (sinceFlush_ >= Stretch) {
        sinceFlush_ = 0;
        ::SetEvent(due_.Get());
    }
}

unsigned long FlushBehind::Finish() {
    Stop();
    if (error_ == 0 && !::FlushFileBuffers(file_)) {
        error_ = ::GetLastError();
    }
    return error_;
}

void FlushBehind::FlushWhenDue() {
    while (::WaitForSingleObject(due_.Get(), INFINITE) == WAIT_OBJECT_0 && !stopping_) {
        if (!::FlushFileBuffers(file_)) {
            unsigned long none = 0;
            error_.compare_exchange_strong(none, ::GetLastError());
        }
    }
}

void FlushBehind::Stop() {
    if (finished_) {
        return;
    }
    finished_ = true;
    stopping_ = true;
    ::SetEvent(due_.Get());
    ::WaitForSingleObject(flusher_.Handle(), INFINITE);
}

} // namespace kvb
