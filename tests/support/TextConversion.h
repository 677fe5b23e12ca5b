#pragma once
// Text conversions for tests: ANSI test paths as the wide paths the host takes, and wide
// texts as UTF-8, so a test can write any letter in a plain string literal.
#include <string>
#include <vector>

namespace kvb::test {

// Through the system's ANSI code page, as the host converts.
std::wstring Wide(const std::string& ansi);
std::string Utf8(const std::wstring& wide);
std::wstring FromUtf8(const std::string& utf8);
// The bytes of the ANSI code page for a text that fits it; a marker that names no file else.
std::string Ansi(const std::wstring& wide);

// The code page's letters written as two bytes of which the second is 0x5C, the backslash's
// byte, in the order of their code points; empty for a code page that has none.
std::vector<wchar_t> LettersEndingInTheBackslashByte(unsigned codePage);

} // namespace kvb::test
