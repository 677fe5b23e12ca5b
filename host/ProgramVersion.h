#pragma once
// The running program's version, as its own version resource gives it, so that what a window
// shows cannot drift from what Explorer shows.
#include <string>

namespace kvb {

// "major.minor.patch" from the fixed part of the resource; empty when the program has none.
std::string ProgramVersion();

} // namespace kvb
