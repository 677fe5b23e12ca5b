#pragma once
// What a screen reader is told about a control whose own text does not name it: the system's
// standard accessible object, with the name (and the role) of ours.
#include "gui/Types.h"

#include <cstdint>
#include <string>

namespace kvb::gui {

enum class AccessibleRole { Standard, Link, Picture };

struct AccessibleName {
    std::wstring name;
    AccessibleRole role = AccessibleRole::Standard;
};

// The answer to WM_GETOBJECT for the client object of `window`; 0 (the system answers with
// its standard object) when oleacc.dll or COM is not there.
std::intptr_t AnswerAccessibleObject(void* window, const AccessibleName& name,
                                     std::uintptr_t wParam);

} // namespace kvb::gui
