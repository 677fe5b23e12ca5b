#include "host/TimerPeriod.h"

#include "host/SystemLibrary.h"

#include <mmsystem.h>

namespace kvb {

namespace {

using PeriodFn = UINT(WINAPI*)(UINT);

struct TimerFunctions {
    SystemLibrary winmm{L"winmm.dll"};
    PeriodFn begin = winmm.Find<PeriodFn>("timeBeginPeriod");
    PeriodFn end = winmm.Find<PeriodFn>("timeEndPeriod");
};

// Loaded at the first request, for the rest of the process.
const TimerFunctions& Timer() {
    static const TimerFunctions functions;
    return functions;
}

} // namespace

TimerPeriod::TimerPeriod(unsigned milliseconds)
    : milliseconds_(milliseconds),
      granted_(Timer().begin && Timer().end && Timer().begin(milliseconds) == TIMERR_NOERROR) {}

TimerPeriod::~TimerPeriod() {
    // Only a request the system granted is ended: the two calls must pair exactly.
    if (granted_) {
        Timer().end(milliseconds_);
    }
}

} // namespace kvb
