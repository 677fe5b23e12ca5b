#pragma once
// A finer system timer for as long as the object lives. Newer systems give a process that
// asks for nothing ~15.6 ms ticks, so a 2 ms sleep would last eight times as long.
#include "host/SystemLibrary.h"

namespace kvb {

class TimerPeriod {
public:
    explicit TimerPeriod(unsigned milliseconds);
    ~TimerPeriod();
    TimerPeriod(const TimerPeriod&) = delete;
    TimerPeriod& operator=(const TimerPeriod&) = delete;

    // Whether the system granted the period.
    bool Granted() const { return granted_; }

private:
    using PeriodFn = unsigned(__stdcall*)(unsigned);

    // winmm.dll is not a KnownDLL: it comes from the system folder at run time, never as an
    // import that Windows would look for beside the program first.
    SystemLibrary winmm_;
    PeriodFn end_;
    unsigned milliseconds_;
    bool granted_;
};

} // namespace kvb
