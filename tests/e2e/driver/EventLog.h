#pragma once
// What a driven program's window thread was sent, in the order it handled it, as that thread
// saw it: the moves of the keyboard focus and the clicks of buttons. A box that opens while
// the driver sends input takes the focus at a moment the driver cannot choose; the log says
// what came first.
#include "host/Handles.h"
#include "tests/e2e/driver/hook/MarkerHook.h"

#include <windows.h>

#include <vector>

namespace kvb::e2e {

// The DLL of the driver's hooks, loaded into this process once.
HMODULE HookDll();

struct LoggedEvent {
    enum class Kind { Focus, Click } kind = Kind::Focus;
    // Focus: the window that got the focus, and the one that lost it (nullptr: none).
    // Click: the button, and nothing.
    HWND window = nullptr;
    HWND lost = nullptr;
};

class EventLog {
public:
    // Starts logging the thread that owns `window`, which belongs to the process.
    EventLog(DWORD processId, HWND window);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool Logging() const { return hook_ != nullptr; }
    // The events since the last call. False when some were lost, more than the log holds.
    bool TakeNew(std::vector<LoggedEvent>& events);

private:
    struct ViewTraits {
        static hook::LogData* Invalid() { return nullptr; }
        static void Close(hook::LogData* view) { ::UnmapViewOfFile(view); }
    };
    KernelHandle mapping_;
    UniqueHandle<hook::LogData*, ViewTraits> view_;
    HHOOK hook_ = nullptr;
    long taken_ = 0;
};

} // namespace kvb::e2e
