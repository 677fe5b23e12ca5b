#pragma once
// Making the GDI objects the library owns.
#include "gui/GdiOwner.h"
#include "gui/Types.h"

#include <windows.h>

#include <string>

namespace kvb::gui {

// The face asked for when the system has it as an outline font, else the face of the system's
// message font: the font mapper would otherwise pick the nearest face it knows (under Wine a
// Unix font of other widths) or a bitmap one that does not grow with the DPI.
std::wstring ScalableFace(const std::string& face);
FontOwner CreateScaledFont(const std::string& face, int heightAt96, bool bold, int dpi);
BrushOwner CreateBrush(Color color);

} // namespace kvb::gui
