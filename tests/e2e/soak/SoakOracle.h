#pragma once
// What KVB may show and write whatever the user does: the soak checks every state against
// these after every event.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kvb::e2e::soak {

inline constexpr char KvbTitle[] = "KVB (Gui For DUNQ)";

// One of the five states of the start button.
bool IsStartCaption(const std::string& caption);

// The start that marks a text as one KVB shows itself ("Cannot start "); nothing for any
// other text, which in a box with KVB's title is the default report of an escaped exception.
std::optional<std::string> KvbMessageKind(const std::string& text);

// What is wrong with the text of config.ini (only section `config`, only its four keys, the
// two choices only with their two values each); nothing when the text is fine.
std::optional<std::string> ConfigProblem(const std::string& text);

// How KVB reported that a toolkit run ended.
struct RunOutcome {
    bool extract = false;
    unsigned long exitCode = 0; // a success names no code: 0
    std::string exeName;        // empty for a success
    bool operator==(const RunOutcome&) const = default;
};
// Nothing when the text reports no run's end.
std::optional<RunOutcome> ParseRunOutcome(const std::string& text);

} // namespace kvb::e2e::soak

namespace kvb::e2e::soak {

// A value of config.ini: nothing when the key is absent.
using Stored = std::optional<std::string>;
using StoredValues = std::map<std::string, Stored>;

// The four keys of section `config` as the text holds them; a key not there is absent.
StoredValues ReadStoredValues(const std::string& configText);

using FolderExistsAt = std::function<bool(const std::string&)>;

// The refusal the start or debug button gives for these field texts; "" when the folders pass.
std::string ExpectedRefusal(const std::string& gameText, const std::string& workText,
                            const FolderExistsAt& folderExists);

} // namespace kvb::e2e::soak
