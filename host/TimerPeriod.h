#pragma once
// A finer system timer for as long as the object lives. Newer systems give a process that
// asks for nothing ~15.6 ms ticks, so a 2 ms sleep would last eight times as long.
namespace kvb {

class TimerPeriod {
public:
    explicit TimerPeriod(unsigned milliseconds);
    ~TimerPeriod();
    TimerPeriod(const TimerPeriod&) = delete;
    TimerPeriod& operator=(const TimerPeriod&) = delete;

private:
    unsigned milliseconds_;
    bool granted_;
};

} // namespace kvb
