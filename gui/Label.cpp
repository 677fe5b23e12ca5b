/*
 * Wraps a system STATIC control and turns its window messages into events. Clicks come in through
 * HandleNotification, pointer movement through HandleMessage, which remembers in pointerInside_
 * whether the pointer is already known to be over the label.
 */
#include "gui/Label.h"

#include "gui/Application.h"

#include <windows.h>

namespace kvb::gui {

Label::Label(Control& parent, std::string name, Rect bounds, const std::string& caption,
             bool wordWrap)
    : Control(&parent, std::move(name), bounds, 0) {
    // A single line is centred vertically too, and clipped rather than wrapped out of sight.
    const unsigned long lines = wordWrap ? 0 : SS_CENTERIMAGE;
    // Without SS_NOTIFY a STATIC sends no STN_CLICKED, and SS_NOPREFIX keeps an ampersand in the
    // caption from becoming an underline.
    CreateChild({"STATIC", SS_CENTER | SS_NOTIFY | SS_NOPREFIX | lines, 0}, caption);
}

void Label::HandleNotification(unsigned code) {
    if (code == STN_CLICKED) {
        Raise(OnClick);
    }
}

bool Label::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                          std::intptr_t& result) {
    if (message == WM_MOUSEMOVE && !pointerInside_) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, static_cast<HWND>(Handle()), 0};
        // Windows sends WM_MOUSELEAVE once per request, so each entry asks anew; a refused request
        // leaves the flag false and the next move asks again.
        pointerInside_ = ::TrackMouseEvent(&track) != FALSE;
        Raise(OnMouseEnter);
    } else if (message == WM_MOUSELEAVE) {
        pointerInside_ = false;
        Raise(OnMouseLeave);
    }
    return Control::HandleMessage(message, wParam, lParam, result);
}

} // namespace kvb::gui
