#pragma once
// Quoting of one command-line argument for the Windows C runtime's argument parser.
#include <string>

namespace kvb {

// The argument unchanged unless it holds a space, a tab or one of & | < > ^ ( ); then the
// argument wrapped in double quotes so the C runtime reads it back as one argument.
std::wstring QuoteArgumentIfNeeded(const std::wstring& argument);

} // namespace kvb
