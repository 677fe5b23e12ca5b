#pragma once
// What KVB is doing, and the start button's caption that shows it.
#include <string>

namespace kvb {

// Idle, or busy with one stage of a run. It is a state of its own: a handler that runs while
// KVB is busy (a radio, the list, a key) cannot end or change it, and Quit and the close box
// are refused for the whole of it.
enum class RunState { Idle, KeepingOriginals, RunningToolkit, PuttingBack };

// Why a logoff or shutdown is held off in the state, as the system shows it to the user; none
// where KVB may be cut off. A copy cut halfway would leave the game's files half written.
inline const wchar_t* SessionEndHeldOffReason(RunState state) {
    switch (state) {
    case RunState::KeepingOriginals:
        return L"KVB is keeping a copy of the game's files.";
    case RunState::RunningToolkit: // cut off, it would leave a bank half written
        return L"KVB is waiting for the toolkit to finish.";
    case RunState::PuttingBack:
        return L"KVB is putting the game's files back.";
    default:
        return nullptr;
    }
}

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
