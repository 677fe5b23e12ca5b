#pragma once
// The start button's caption, which is also the state of the toolkit run.
#include <string>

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
