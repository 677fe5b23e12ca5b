#pragma once
// The main window's description: caption, client size and the table of its controls.
#include "gui/ControlTable.h"

#include <span>

namespace kvb {

inline constexpr char ApplicationTitle[] = "KVB (Gui For DUNQ)";
inline constexpr gui::Size MainClientSize{325, 437};

std::span<const gui::ControlSpec> MainControls();
std::span<const gui::AccessibleNameSpec> MainControlNames();

inline constexpr char ExtractHint[] = "Extract the sounds of ZRK Velmora to edit them";
inline constexpr char ImportHint[] = "Import the sounds you edited into ZRK Velmora";

} // namespace kvb
