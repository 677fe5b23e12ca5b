#pragma once
// What KVB is doing, and the start button's caption that shows it.
#include <string>

namespace kvb {

// Idle, or busy with one stage of a run. It is a state of its own: a handler that runs while
// KVB is busy (a radio, the list, a key) cannot end or change it, and Quit and the close box
// are refused for the whole of it.
enum class RunState { Idle, KeepingOriginals, RunningToolkit, PuttingBack };

} // namespace kvb

namespace kvb::action_state {

inline constexpr char Initial[] = "Extract/Import";
inline constexpr char Extract[] = "Extract";
inline constexpr char Import[] = "Import";
inline constexpr char Extracting[] = "Extracting";
inline constexpr char Importing[] = "Importing";

inline bool IsBusy(const std::string& state) {
    return state == Extracting || state == Importing;
}

} // namespace kvb::action_state
