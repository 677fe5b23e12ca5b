#pragma once
// Small path operations the folder fields, the settings file and the toolkit command lines
// depend on. All of them work on wide text; whether a path can leave as code-page bytes is
// asked of the conversion module, never answered by looking at bytes.
#include "host/Host.h"

#include <optional>
#include <string>

namespace kvb {

// The short (8.3) form of an existing path, or "" when the host has none that fits 260
// characters. Where a drive keeps no short names, the short form is the path itself. A bare
// drive ("C:") is its root ("C:\\").
std::wstring ShortPath(Host& host, const std::wstring& path);

// Drops exactly one final backslash, if there is one.
std::wstring TrimTrailingSeparator(const std::wstring& text);

// Upper-cases ASCII a-z only; every other character is kept.
std::wstring UpString(const std::wstring& text);

// Everything up to and including the last backslash; "" when there is none.
std::wstring DirectoryOf(const std::wstring& path);

// The folder that holds a file, named as the folder picker names folders: without a final
// backslash, but for a drive's root.
std::wstring FolderOf(const std::wstring& path);

// Whether the name is a shell shortcut's: it ends in ".lnk", in any case.
bool NamesShortcut(const std::wstring& path);

// Whether every character of the text has its own place in the ANSI code page.
bool FitsCodePage(const std::wstring& text);

// A path's short form, and whether it fits the ANSI code page.
struct ShortForm {
    std::wstring path; // "" when the path does not exist
    bool fits = false; // false too when the path does not exist
};
ShortForm ShortFormOf(Host& host, const std::wstring& path);

// What the toolkit can be handed for a path: the path itself when it fits the code page,
// else its short form when that fits; nothing when neither does.
std::optional<std::wstring> FittingFormOf(Host& host, const std::wstring& path);

// The short form of the running executable's folder, ending in a backslash, where it fits
// the code page; nothing when that folder has no such form.
std::optional<std::wstring> ToolFolder(Host& host);

} // namespace kvb
