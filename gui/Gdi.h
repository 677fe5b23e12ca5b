#pragma once
// GDI objects owned by the library, counted while alive.
#include <windows.h>

#include <memory>

namespace kvb::gui {

// Takes ownership of a GDI object; it is deleted with the last reference.
std::shared_ptr<void> OwnGdiObject(HGDIOBJ object);

HFONT CreateScaledFont(const char* face, int heightAt96, bool bold, int dpi);

} // namespace kvb::gui
