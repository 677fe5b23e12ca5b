/*
 * Polls a condition, sleeping between checks, until it holds or time runs out.
 */
#include "tests/e2e/driver/Wait.h"

#include <windows.h>

namespace kvb::e2e {

bool WaitUntil(const std::function<bool()>& condition, unsigned timeoutMs, unsigned stepMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (::GetTickCount64() >= deadline) {
            // Asked once more, in case it came true since the last check.
            return condition();
        }
        ::Sleep(stepMs);
    }
    return true;
}

} // namespace kvb::e2e
