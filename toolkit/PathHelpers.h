#pragma once
// Small string operations the folder fields and the toolkit command lines depend on.
#include "host/Host.h"

#include <string>

namespace kvb {

// The short (8.3) form of an existing path, or "" when the host has none that fits 260 characters.
std::string ShortPath(Host& host, const std::string& path);

// Drops exactly one final backslash, if there is one.
std::string TrimTrailingSeparator(const std::string& text);

// Upper-cases ASCII a-z only; every other byte, whatever the locale, is kept.
std::string UpString(const std::string& text);

// Everything up to and including the last backslash; "" when there is none.
std::string DirectoryOf(const std::string& path);

// The short form of the running executable's folder, ending in a backslash.
std::string ToolFolder(Host& host);

} // namespace kvb
