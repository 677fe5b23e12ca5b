#pragma once
// Counts the GDI objects and icons the library holds, since some systems' own counters are stubs.
namespace kvb::gui {

int LiveGdiObjects();

} // namespace kvb::gui
