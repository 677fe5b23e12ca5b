#pragma once
// A WH_GETMESSAGE hook the driver places on the thread it drives. When that thread takes the
// marker message out of its queue, everything posted before it has been handled, and the hook
// says so by setting a property, which the driver reads from outside.
//
// It also hands files over as the shell does on a drop: a drop request posted to a window
// becomes, as the thread takes it out, a WM_DROPFILES whose block the driven program owns.
//
// A second hook, WH_CALLWNDPROC, writes into a log the driver reads what the thread was sent
// that the driver cannot see in order from outside when a box opens while it sends input:
// every move of the keyboard focus, and every button command.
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

constexpr const char* LogProcedureName = "KvbE2eCallWndProc"; // the log's hook procedure

enum class LoggedKind : std::uint32_t {
    Focus = 1,   // window: the one that got the focus; other: the one that lost it (0: none)
    Command = 2, // window: the button that was clicked; other: its parent. For a dialog key's
                 // command, which names no control: window 0, other the form, code its id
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
