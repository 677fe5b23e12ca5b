#pragma once
// Polling for a state of another process, which changes on its own schedule.
#include <functional>

namespace kvb::e2e {

// Long enough for a slow Wine start, short enough that a broken test ends soon.
constexpr unsigned DefaultTimeoutMs = 10000;

// Checks `condition` every `stepMs` until it holds or `timeoutMs` has passed; true when it held.
bool WaitUntil(const std::function<bool()>& condition, unsigned timeoutMs = DefaultTimeoutMs,
               unsigned stepMs = 20);

} // namespace kvb::e2e
