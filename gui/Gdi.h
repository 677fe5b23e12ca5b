#pragma once
// Making the GDI objects the library owns.
#include "gui/GdiOwner.h"
#include "gui/Types.h"

#include <windows.h>

namespace kvb::gui {

FontOwner CreateScaledFont(const char* face, int heightAt96, bool bold, int dpi);
BrushOwner CreateBrush(Color color);

} // namespace kvb::gui
