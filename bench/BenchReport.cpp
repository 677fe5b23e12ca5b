/*
 * Turns clock readings into millisecond figures, reduces samples to a median and prints the
 * results, with every printed line going through Report.
 */
#include "bench/BenchReport.h"

#include <algorithm>
#include <cstdio>

namespace kvb::bench {

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void Report(const std::string& key, const std::string& value) {
    std::printf("bench.%s%s%s\n", key.c_str(), value.empty() ? "" : " ", value.c_str());
    std::fflush(stdout);
}

void ReportMilliseconds(const std::string& key, double milliseconds) {
    char text[32] = {};
    std::snprintf(text, sizeof(text), "%.2f", milliseconds);
    Report(key, text);
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // For 4, 1, 3, 2 the sorted middle index is 2, so the result is (2 + 3) / 2 = 2.5.
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace kvb::bench
