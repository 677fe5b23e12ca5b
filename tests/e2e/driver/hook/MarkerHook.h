#pragma once
// A WH_GETMESSAGE hook the driver places on the thread it drives. When that thread takes the
// marker message out of its queue, everything posted before it has been handled, and the hook
// says so by setting a property, which the driver reads from outside.
//
// It also hands files over as the shell does on a drop: a drop request posted to a window
// becomes, as the thread takes it out, a WM_DROPFILES whose block the driven program owns.
//
// Both hooks, and a second one, WH_CALLWNDPROC, write into a log the driver reads what the
// thread handled, in the order it handled it, where the driver cannot see that order from
// outside (a box that opens while it sends input): the focus leaving a window, the characters,
// keys and selections that reach one, button commands, drops, and a window's enabling.
#include <cstdint>
#include <string>

namespace kvb::e2e::hook {

constexpr const char* MarkerMessage = "KVB.E2E.Marker";   // registered window message
constexpr const char* MarkerProperty = "KVB.E2E.Marker";  // set to the marker's wParam
constexpr const char* ProcedureName = "KvbE2eGetMessage"; // the DLL's exported hook procedure

// Registered window message: wParam the request's number, lParam the driver's process id.
constexpr const char* DropMessage = "KVB.E2E.Drop";

// The file mapping a drop request names: the block's size in bytes (an unsigned long long),
// then the DROPFILES block itself.
inline std::string DropMappingName(unsigned long driverProcessId, unsigned long long number) {
    return "KVB.E2E.Drop." + std::to_string(driverProcessId) + "." + std::to_string(number);
}

// The log's hook procedures: WH_CALLWNDPROC for what the thread is sent, WH_GETMESSAGE for
// what it takes out of its queue.
constexpr const char* SentLogProcedureName = "KvbE2eCallWndProc";
constexpr const char* QueueLogProcedureName = "KvbE2eQueueLog";
// WH_CALLWNDPROCRET, for the end of a button command's handling.
constexpr const char* ReturnLogProcedureName = "KvbE2eCallWndProcRet";

enum class LoggedKind : std::uint32_t {
    FocusLost = 1,   // window: the one that lost the focus; other: the one that gets it (0: none)
    Command = 2,     // window: the button that was clicked; other: its parent. For a dialog key's
                     // command, which names no control: window 0, other the form, code its id
    Char = 3,        // window, code: the character
    Selection = 4,   // window; code: where the selection starts, other: where it ends (EM_SETSEL)
    KeyDown = 5,     // window, code: the virtual key, as the thread takes it out of its queue
    Drop = 6,        // window: the one a drop is handed to
    Enabled = 7,     // window; code: 1 when it was enabled, 0 when disabled
    EndSession = 8,  // window: the form told that the session ends
    CommandDone = 9, // as Command, once its handling has returned
};
struct LoggedEvent {
    LoggedKind kind;
    std::uint32_t code;
    std::uint64_t window;
    std::uint64_t other;
};
// The log the hook fills: `count` events so far, the last LogCapacity of them kept.
constexpr std::uint32_t LogCapacity = 4096;
struct LogData {
    volatile long count;
    LoggedEvent events[LogCapacity];
};

// The log's file mapping, which the driver makes before it places the hook on the thread.
inline std::string LogName(unsigned long drivenProcessId) {
    return "KVB.E2E.Log." + std::to_string(drivenProcessId);
}

} // namespace kvb::e2e::hook
