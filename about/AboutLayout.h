#pragma once
// The About box's description: caption, client size and the table of its controls.
#include "gui/ControlTable.h"

#include <span>

namespace kvb {

inline constexpr char AboutCaption[] = "About KVB (Gui For DUNQ)";
inline constexpr gui::Size AboutClientSize{354, 216};

std::span<const gui::ControlSpec> AboutControls();

} // namespace kvb
