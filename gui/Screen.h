#pragma once
// The screen: its size, and the cursor shape shown over every window of the program.
#include "gui/Types.h"

namespace kvb::gui {

class Screen {
public:
    static int Width();
    static int Height();

    static Cursor CursorShape();
    static void SetCursorShape(Cursor cursor);

    // The system cursor for a shape (an HCURSOR).
    static void* CursorHandle(Cursor cursor);
};

} // namespace kvb::gui
