#pragma once
// What KVB may show and write whatever the user does: the soak checks every state against
// these after every event.
#include <functional>
#include <map>
#include <optional>
#include <set>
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

// A folder text as KVB's field shows it when left: its short form, "" when it names no folder.
using ShortFormOf = std::function<std::string(const std::string&)>;
using FolderExistsAt = std::function<bool(const std::string&)>;

// The refusal the start or debug button gives for these field texts; "" when the folders pass.
std::string ExpectedRefusal(const std::string& gameText, const std::string& workText,
                            const FolderExistsAt& folderExists);

// What the soak saw of the form just before and just after one event.
struct FormView {
    std::string gameText;
    std::string workText;
    std::string focus;  // the focused control's name; "" when none has it
    std::string option; // "extract", "import", or "" when neither is checked
    std::string method; // "sfx", "stream", or ""
    bool busy = false;  // the toolkit runs
};

// What the event was, as far as the stores care.
enum class Act { Other, Key, TypeGame, TypeWork, PickGame, PickWork, DropGame, DropWork };
struct EventFacts {
    Act act = Act::Other;
    std::string typed;   // TypeGame, TypeWork: the text typed
    std::string folder;  // DropGame, DropWork: the folder the drop stands for
    std::string focused; // the control the event's first input gave the focus to, if any
};

// What config.ini must hold after each event, followed from the events: picks, field exits,
// drops, every change of the work folder text, the choices checked. Where the outside cannot
// tell which of two things KVB did (a focus lost to no window at the moment of the event), both
// values pass, and the one read is taken from then on.
class StoreModel {
public:
    StoreModel(StoredValues initial, ShortFormOf shortForm);
    void After(const FormView& before, const EventFacts& event, const FormView& after);
    // What is wrong with the values read; nothing when each is one the events allow.
    std::optional<std::string> Check(const StoredValues& read);

private:
    void GameFolderAfter(const FormView& before, const EventFacts& event, const FormView& after);
    void WorkFolderAfter(const FormView& before, const EventFacts& event, const FormView& after);

    std::map<std::string, std::set<Stored>> allowed_;
    ShortFormOf shortForm_;
};

} // namespace kvb::e2e::soak
