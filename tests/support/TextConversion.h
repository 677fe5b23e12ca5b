#pragma once
// Text conversions for tests: ANSI test paths as the wide paths the host takes, and wide
// texts as UTF-8, so a test can write any letter in a plain string literal.
#include <string>

namespace kvb::test {

// Through the system's ANSI code page, as the host converts.
std::wstring Wide(const std::string& ansi);
std::string Utf8(const std::wstring& wide);
std::wstring FromUtf8(const std::string& utf8);

} // namespace kvb::test
