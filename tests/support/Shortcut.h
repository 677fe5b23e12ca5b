#pragma once
// Shell shortcuts (.lnk) made as the shell makes them, for tests that hand them to KVB.
#include <string>

namespace kvb::test {

// Saves a shortcut at linkPath that points at target; false when the shell refused.
bool MakeShortcut(const std::wstring& linkPath, const std::wstring& target);

} // namespace kvb::test
