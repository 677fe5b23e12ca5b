#pragma once
// Small path operations the folder fields, the settings file and the toolkit command lines
// depend on. Paths the user or the system names are wide; what the toolkit and config.ini
// take is ANSI text.
#include "host/Host.h"

#include <optional>
#include <string>

namespace kvb {

// The short (8.3) form of an existing path, or "" when the host has none that fits 260
// characters. Where a drive keeps no short names, the short form is the path itself.
std::wstring ShortPath(Host& host, const std::wstring& path);

// Drops exactly one final backslash, if there is one.
std::string TrimTrailingSeparator(const std::string& text);

// Upper-cases ASCII a-z only; every other byte, whatever the locale, is kept.
std::string UpString(const std::string& text);

// Everything up to and including the last backslash; "" when there is none.
std::wstring DirectoryOf(const std::wstring& path);

// The folder that holds a file, named as the folder picker names folders: without a final
// backslash, but for a drive's root.
std::wstring FolderOf(const std::wstring& path);

// Whether the name is a shell shortcut's: it ends in ".lnk", in any case.
bool NamesShortcut(const std::wstring& path);

// A path's short form, and the same in the ANSI code page where it fits there.
struct ShortForm {
    std::wstring wide;               // "" when the path does not exist
    std::optional<std::string> ansi; // none when the short form has a letter the code page lacks
};
ShortForm ShortFormOf(Host& host, const std::wstring& path);

// What the ANSI side can be handed for a path: the path itself when it fits the code page,
// else its short form when that fits; nothing when neither does.
std::optional<std::string> AnsiFormOf(Host& host, const std::wstring& path);

// The short form of the running executable's folder, ending in a backslash, in the code
// page; nothing when that folder has no such form.
std::optional<std::string> ToolFolder(Host& host);

} // namespace kvb
