/*
 * Reports the primary monitor's size and keeps one cursor shape for the whole program, translating
 * shapes into system cursors.
 */
#include "gui/Screen.h"

#include <windows.h>

namespace kvb::gui {

namespace {
Cursor applicationCursor = Cursor::Default;
}

int Screen::Width() {
    return ::GetSystemMetrics(SM_CXSCREEN);
}

int Screen::Height() {
    return ::GetSystemMetrics(SM_CYSCREEN);
}

Cursor Screen::CursorShape() {
    return applicationCursor;
}

// Stores the shape for later queries and also shows it at once, without waiting for the next mouse
// move.
void Screen::SetCursorShape(Cursor cursor) {
    applicationCursor = cursor;
    ::SetCursor(static_cast<HCURSOR>(CursorHandle(cursor)));
}

// These are shared system cursors, which the caller must not destroy.
void* Screen::CursorHandle(Cursor cursor) {
    switch (cursor) {
    case Cursor::Cross:
        return ::LoadCursorA(nullptr, IDC_CROSS);
    case Cursor::HourGlass:
        return ::LoadCursorA(nullptr, IDC_WAIT);
    case Cursor::Default:
        break;
    }
    return ::LoadCursorA(nullptr, IDC_ARROW);
}

} // namespace kvb::gui
