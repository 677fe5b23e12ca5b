#pragma once
// The exception a setup step throws when a Win32 call fails: gtest shows its text.
#include <windows.h>

#include <stdexcept>
#include <string>

namespace kvb::e2e {

inline std::runtime_error Win32Error(const std::string& what) {
    return std::runtime_error(what + " failed (error " + std::to_string(::GetLastError()) + ")");
}

} // namespace kvb::e2e
