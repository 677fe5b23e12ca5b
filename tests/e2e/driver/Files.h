#pragma once
// Files as bytes, to compare what the program wrote (config.ini) exactly.
#include <optional>
#include <string>

namespace kvb::e2e {

// The whole file, byte for byte; nothing when it cannot be opened.
std::optional<std::string> ReadFile(const std::string& path);
// The same for a path named in any script, whether or not it fits the ANSI code page.
std::optional<std::string> ReadFile(const std::wstring& path);

} // namespace kvb::e2e
