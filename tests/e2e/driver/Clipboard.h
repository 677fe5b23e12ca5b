#pragma once
// The system clipboard as text, the way KVB writes it (CF_TEXT).
#include <optional>
#include <string>

namespace kvb::e2e {

// Nothing when the clipboard holds no text or stays locked by another program.
std::optional<std::string> ClipboardText();
// Puts known text on the clipboard, so a test can tell that the program left it alone.
bool SetClipboardText(const std::string& text);

} // namespace kvb::e2e
