#pragma once
// Text between the ANSI code page the program speaks and the wide text of Unicode windows.
#include <string>

namespace kvb::gui {

std::wstring WideFromAnsi(const std::string& text);
// A character the code page lacks becomes the code page's replacement, as the ANSI API does.
std::string AnsiFromWide(const std::wstring& text);

} // namespace kvb::gui
