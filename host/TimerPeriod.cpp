#include "host/TimerPeriod.h"

#include <windows.h>
#include <mmsystem.h>

namespace kvb {

TimerPeriod::TimerPeriod(unsigned milliseconds)
    : milliseconds_(milliseconds), granted_(::timeBeginPeriod(milliseconds) == TIMERR_NOERROR) {}

TimerPeriod::~TimerPeriod() {
    // Only a request the system granted is ended: the two calls must pair exactly.
    if (granted_) {
        ::timeEndPeriod(milliseconds_);
    }
}

} // namespace kvb
