#pragma once
// The folder picker a program shows (the shell's "Browse For Folder" dialog), used as a user
// uses it: down the folder tree from where it opened, then OK.
#include "tests/e2e/driver/MessageBoxes.h"

namespace kvb::e2e {

// Opens the selected folder and selects its one subfolder, `levels` times over, then presses
// OK. False, with the picker left open, when a folder on the way has no subfolder or more
// than one: the test's folders are laid out so that the way down is plain.
bool PickOnlySubfolder(const MessageBoxInfo& picker, int levels);

} // namespace kvb::e2e
