#pragma once
// The system folder as the one place DLLs and system programs come from. KVB is one file that
// users unpack anywhere (a Downloads folder, say), and Windows looks for a DLL that is not one
// of its KnownDLLs in the program's folder first, the shell for a program named without a
// folder in the current one: a file of that name there would run inside KVB, or as its
// command prompt.
#include <string>

namespace kvb {

// Once, first thing in the program, before any window, picker or picture loads a DLL: every
// later load by name, KVB's own and those the system's DLLs make for it, searches the system
// folder only. A system that cannot be told (Windows 7 without its 2011 loader update) keeps
// its own order.
void SearchSystemFolderOnlyForDlls();

// The full path of a file in the system folder ("C:\Windows\system32\cmd.exe"); empty when
// the system does not say where that is.
std::wstring SystemFolderFile(const std::wstring& name);

} // namespace kvb
