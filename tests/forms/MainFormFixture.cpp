/*
 * Searches a control tree depth first, so a test can get a control by name or the one with the
 * keyboard focus.
 */
#include "tests/forms/MainFormFixture.h"

namespace kvb::test {

gui::Control* FindByName(gui::Control& within, const std::string& name) {
    if (within.Name() == name) {
        return &within;
    }
    for (gui::Control* child : within.Children()) {
        if (gui::Control* found = FindByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

gui::Control* FindFocused(gui::Control& within) {
    for (gui::Control* child : within.Children()) {
        if (child->Focused()) {
            return child;
        }
        // A search that finds nothing returns child itself, just seen to be unfocused.
        if (gui::Control* found = FindFocused(*child); found != child && found->Focused()) {
            return found;
        }
    }
    return &within;
}

} // namespace kvb::test
