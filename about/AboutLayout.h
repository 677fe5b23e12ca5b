#pragma once
// The About box's description: caption, client size and the table of its controls.
#include "gui/ControlTable.h"

#include <span>
#include <string>

namespace kvb {

inline constexpr char AboutCaption[] = "About KVB (Gui For DUNQ)";
inline constexpr gui::Size AboutClientSize{354, 216};

std::span<const gui::ControlSpec> AboutControls();
std::span<const gui::AccessibleNameSpec> AboutControlNames();

// The credit line, with the program's version after its name when it has one.
inline constexpr char CreditLineStart[] = "KVB (Gui For DUNQ)";
inline constexpr char CreditLineEnd[] = " by the KVB developers";
std::string CreditLine(const std::string& version);

} // namespace kvb
