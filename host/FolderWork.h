#pragma once
// What the store's copies and renames do to folders.
#include <string>

namespace kvb {

// Makes the folder and any missing folder above it; 0, or the system's error code.
unsigned long MakeFolders(const std::wstring& folder);

// Puts the folder's entries (a new name in it) on the disk; 0, or the system's error code.
// A rename's write-through does that on Windows; under Wine only this reaches the disk. A file
// system that cannot flush a folder answers 0.
unsigned long FlushFolder(const std::wstring& folder);

} // namespace kvb
