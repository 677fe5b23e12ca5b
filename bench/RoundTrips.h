#pragma once
// How long a message sent to a window takes to be handled, asked at a steady pace for as
// long as a process runs.
#include <windows.h>

#include <chrono>
#include <vector>

namespace kvb::bench {

// A round trip that takes longer than this is given up and counted at this value.
constexpr unsigned RoundTripLimitMs = 5000;

struct RoundTrips {
    std::vector<double> milliseconds; // one per message sent
    int unanswered = 0;
};

// Sends WM_NULL to `window` every `pace` until `process` ends.
RoundTrips SampleRoundTrips(HWND window, HANDLE process, std::chrono::milliseconds pace);

} // namespace kvb::bench
