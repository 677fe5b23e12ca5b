/*
 * Measures a window's responsiveness by sending it WM_NULL at fixed beats and timing each answer,
 * stopping when the watched process ends.
 */
#include "bench/RoundTrips.h"

#include "bench/BenchReport.h"

namespace kvb::bench {
namespace {

DWORD MillisecondsUntil(Clock::time_point when) {
    // Rounded up, so 0.4 ms left waits 1 ms; rounding down would wake before the beat and send
    // early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now()).count();
    return left > 0 ? static_cast<DWORD>(left) : 0;
}

} // namespace

RoundTrips SampleRoundTrips(HWND window, HANDLE process, std::chrono::milliseconds pace) {
    RoundTrips trips;
    auto next = Clock::now() + pace;
    // One wait serves as both the pause between beats and the end test: only a timeout leads to
    // another message.
    while (::WaitForSingleObject(process, MillisecondsUntil(next)) == WAIT_TIMEOUT) {
        const auto sent = Clock::now();
        DWORD_PTR ignored = 0;
        const bool answered = ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL,
                                                    RoundTripLimitMs, &ignored) != 0;
        trips.milliseconds.push_back(answered ? MillisecondsBetween(sent, Clock::now())
                                              : RoundTripLimitMs);
        trips.unanswered += answered ? 0 : 1;
        // A slow answer skips the beats it overran rather than sending a burst after it.
        for (const auto now = Clock::now(); next <= now;) {
            // With a 200 ms pace, a message sent at 200 and answered at 650 moves the next beat to
            // 800.
            next += pace;
        }
    }
    return trips;
}

} // namespace kvb::bench
