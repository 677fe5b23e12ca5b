#pragma once
// A WH_GETMESSAGE hook the driver places on the thread it drives. When that thread takes the
// marker message out of its queue, everything posted before it has been handled, and the hook
// says so by setting a property, which the driver reads from outside.
//
// It also hands files over as the shell does on a drop: a drop request posted to a window
// becomes, as the thread takes it out, a WM_DROPFILES whose block the driven program owns.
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

} // namespace kvb::e2e::hook
