#pragma once
#include "gui/Control.h"

#include <string>
#include <vector>

namespace kvb::gui {

// Read-only, borderless, centred lines of text.
class Memo : public Control {
public:
    Memo(Control& parent, std::string name, Rect bounds, const std::vector<std::string>& lines);
    std::vector<std::string> Lines() const;
};

} // namespace kvb::gui
