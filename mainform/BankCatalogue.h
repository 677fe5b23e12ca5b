#pragma once
// The fixed lists of bank names for step 5.
#include "gui/ListBox.h"
#include "toolkit/ToolCommand.h"

#include <span>

namespace kvb {

std::span<const char* const> BankNames(ToolMethod method);

// Empties the list and appends the method's banks in catalogue order; nothing is selected.
void FillBankList(gui::ListBox& list, ToolMethod method);

} // namespace kvb
