#include "host/TimerPeriod.h"

#include <windows.h>
#include <mmsystem.h>

namespace kvb {

TimerPeriod::TimerPeriod(unsigned milliseconds)
    : winmm_(L"winmm.dll"), end_(winmm_.Find<PeriodFn>("timeEndPeriod")),
      milliseconds_(milliseconds), granted_(false) {
    const auto begin = winmm_.Find<PeriodFn>("timeBeginPeriod");
    granted_ = begin && end_ && begin(milliseconds) == TIMERR_NOERROR;
}

TimerPeriod::~TimerPeriod() {
    // Only a request the system granted is ended: the two calls must pair exactly.
    if (granted_) {
        end_(milliseconds_);
    }
}

} // namespace kvb
