#pragma once
// What the wait bench prints: one "bench.<key> <value>" line each, flushed at once, so the
// script reading the pipe sees a line the moment it is written and can act on it.
#include <chrono>
#include <string>
#include <vector>

namespace kvb::bench {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to);

void Report(const std::string& key, const std::string& value = {});
void ReportMilliseconds(const std::string& key, double milliseconds);

// The middle value, the mean of the two middle ones for an even count; 0 for none.
double Median(std::vector<double> values);

} // namespace kvb::bench
