#pragma once
// The folder picker a program shows (the shell's "Browse For Folder" dialog), used as a user
// uses it: down the folder tree from where it opened, then OK.
#include "tests/e2e/driver/MessageBoxes.h"

#include <string>

namespace kvb::e2e {

// Opens the selected folder and selects its one subfolder, `levels` times over, then presses
// OK. The test's folders are laid out so that the way down is plain; when it is not (nothing
// selected, a folder on the way with no subfolder or more than one), the picker is left open
// and the answer says which step stopped. Empty when OK was pressed.
std::string PickOnlySubfolder(const MessageBoxInfo& picker, int levels);

} // namespace kvb::e2e
