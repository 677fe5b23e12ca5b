#pragma once
// A WH_GETMESSAGE hook the driver places on the thread it drives. When that thread takes the
// marker message out of its queue, everything posted before it has been handled, and the hook
// says so by setting a property, which the driver reads from outside.
//
// It also turns a posted drop message into the WM_DROPFILES the shell would post: the drop
// block must live in the driven process, so the hook builds it there, from a file that holds
// the names as the block does (UTF-16, each name and its zero, then one more zero), named by a
// global atom in wParam.

namespace kvb::e2e::hook {

constexpr const char* MarkerMessage = "KVB.E2E.Marker";   // registered window message
constexpr const char* MarkerProperty = "KVB.E2E.Marker";  // set to the marker's wParam
constexpr const char* DropMessage = "KVB.E2E.Drop";       // registered; wParam: the atom
constexpr const char* ProcedureName = "KvbE2eGetMessage"; // the DLL's exported hook procedure

} // namespace kvb::e2e::hook
