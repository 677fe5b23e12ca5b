#pragma once
// What a driven program's window thread handled, in the order it handled it, as that thread
// saw it: the focus leaving a window, characters, keys and selections, clicks of buttons,
// drops, windows enabled or disabled, the end of the session. A box that opens while the
// driver sends input takes the focus at a moment the driver cannot choose; the log says what
// came first.
#include "host/Handles.h"
#include "tests/e2e/driver/hook/MarkerHook.h"

#include <windows.h>

#include <vector>

namespace kvb::e2e {

// The DLL of the driver's hooks, loaded into this process once.
HMODULE HookDll();

struct LoggedEvent {
    enum class Kind {
        FocusLost,
        Click,
        ClickDone,
        Char,
        Selection,
        KeyDown,
        Drop,
        Enabled,
        EndSession
    };
    Kind kind = Kind::FocusLost;
    // The window it happened to: for a click the button, for an end of the session the form.
    HWND window = nullptr;
    // FocusLost: the window that gets the focus (nullptr: none, or another thread's).
    HWND other = nullptr;
    // Char: the character; KeyDown: the virtual key; Selection: its start; Enabled: 1 or 0.
    unsigned code = 0;
    // Selection: its end, as EM_SETSEL was given it.
    long end = 0;
};

class EventLog {
public:
    // Starts logging the thread that owns `window`, which belongs to the process.
    EventLog(DWORD processId, HWND window);
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool Logging() const { return sentHook_ && queueHook_ && returnHook_; }
    // The events since the last call. False when some were lost, more than the log holds.
    bool TakeNew(std::vector<LoggedEvent>& events);

private:
    struct HookTraits {
        static HHOOK Invalid() { return nullptr; }
        static void Close(HHOOK hook) { ::UnhookWindowsHookEx(hook); }
    };
    using HookHandle = UniqueHandle<HHOOK, HookTraits>;
    struct ViewTraits {
        static hook::LogData* Invalid() { return nullptr; }
        static void Close(hook::LogData* view) { ::UnmapViewOfFile(view); }
    };
    KernelHandle mapping_;
    UniqueHandle<hook::LogData*, ViewTraits> view_;
    HookHandle sentHook_;
    HookHandle queueHook_;
    HookHandle returnHook_;
    long taken_ = 0;
};

} // namespace kvb::e2e
