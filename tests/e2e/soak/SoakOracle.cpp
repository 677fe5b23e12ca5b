#include "tests/e2e/soak/SoakOracle.h"

#include <array>
#include <charconv>
#include <set>
#include <sstream>

namespace kvb::e2e::soak {
namespace {

constexpr std::array StartCaptions = {"Extract/Import", "Extract", "Import", "Extracting",
                                      "Importing"};

constexpr std::array MessagePrefixes = {
    "File has been sucessfully ",
    "File has not been ",
    "Cannot start ",
    "ERROR! Directory ",
    "Command Line Execution has been copied in memory",
    "Choose a file in step 5 first.",
    "Choose your option, method and file first",
    "The toolkit is running",
    "The command line could not be copied",
    "The game folder ",
    "The work folder ",
    "No game folder ",
    "No work folder ",
    "KVB's folder ",
};

struct KeyRule {
    const char* key;
    std::set<std::string> values; // empty: any value
};
const std::array<KeyRule, 4> KeyRules = {{
    {"dossier", {}},
    {"dossexportimport", {}},
    {"option", {"extract", "import"}},
    {"method", {"sfx", "stream"}},
}};

const KeyRule* RuleFor(const std::string& key) {
    for (const KeyRule& rule : KeyRules) {
        if (key == rule.key) {
            return &rule;
        }
    }
    return nullptr;
}

std::optional<std::string> LineProblem(const std::string& line, bool sectionSeen,
                                       std::set<std::string>& keysSeen) {
    if (line.starts_with("[")) {
        if (line != "[config]") {
            return "another section: " + line;
        }
        return sectionSeen ? std::optional<std::string>("the section twice") : std::nullopt;
    }
    if (!sectionSeen) {
        return "a line before the section: " + line;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return "a line without a key: " + line;
    }
    const std::string key = line.substr(0, equals);
    const KeyRule* rule = RuleFor(key);
    if (!rule) {
        return "an unknown key: " + line;
    }
    if (!keysSeen.insert(key).second) {
        return "the key " + key + " twice";
    }
    if (!rule->values.empty() && !rule->values.contains(line.substr(equals + 1))) {
        return "a value " + key + " never takes: " + line;
    }
    return std::nullopt;
}

} // namespace

bool IsStartCaption(const std::string& caption) {
    for (const char* state : StartCaptions) {
        if (caption == state) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> KvbMessageKind(const std::string& text) {
    for (const char* prefix : MessagePrefixes) {
        if (text.starts_with(prefix)) {
            return prefix;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ConfigProblem(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    bool sectionSeen = false;
    std::set<std::string> keysSeen;
    while (std::getline(lines, line)) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (auto problem = LineProblem(line, sectionSeen, keysSeen)) {
            return problem;
        }
        sectionSeen = true;
    }
    return std::nullopt;
}

std::optional<RunOutcome> ParseRunOutcome(const std::string& text) {
    for (const bool extract : {true, false}) {
        const std::string done = extract ? "extracted" : "imported";
        if (text == "File has been sucessfully " + done) {
            return RunOutcome{extract, 0, {}};
        }
        const std::string failed = "File has not been " + done + ": ";
        const std::string ended = " ended with exit code ";
        const std::size_t endedAt = text.rfind(ended);
        if (!text.starts_with(failed) || endedAt == std::string::npos || endedAt < failed.size()) {
            continue;
        }
        const char* code = text.data() + endedAt + ended.size();
        const char* end = text.data() + text.size();
        unsigned long exitCode = 0;
        const auto parsed = std::from_chars(code, end, exitCode);
        if (parsed.ec == std::errc() && parsed.ptr == end && code != end) {
            return RunOutcome{extract, exitCode,
                              text.substr(failed.size(), endedAt - failed.size())};
        }
    }
    return std::nullopt;
}

StoredValues ReadStoredValues(const std::string& configText) {
    StoredValues values;
    for (const KeyRule& rule : KeyRules) {
        values[rule.key] = std::nullopt;
    }
    std::istringstream lines(configText);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && RuleFor(line.substr(0, equals))) {
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return values;
}

std::string ExpectedRefusal(const std::string& gameText, const std::string& workText,
                            const FolderExistsAt& folderExists) {
    const struct {
        const std::string& text;
        const char* name;
        int step;
    } folders[] = {{gameText, "game folder", 1}, {workText, "work folder", 3}};
    for (const auto& folder : folders) {
        const std::string step = "choose it in step " + std::to_string(folder.step) + ".";
        if (folder.text.empty()) {
            return std::string("No ") + folder.name + " is chosen: " + step;
        }
        if (!folderExists(folder.text)) {
            return std::string("The ") + folder.name + " " + folder.text + " does not exist: " + step;
        }
    }
    return {};
}

StoreModel::StoreModel(StoredValues initial, ShortFormOf shortForm)
    : shortForm_(std::move(shortForm)) {
    for (const KeyRule& rule : KeyRules) {
        const auto given = initial.find(rule.key);
        allowed_[rule.key] = {given == initial.end() ? std::nullopt : given->second};
    }
}

void StoreModel::After(const FormView& before, const EventFacts& event, const FormView& after) {
    // A choice is stored when it is checked, and only one of each pair is ever checked.
    if (!after.option.empty()) {
        allowed_["option"] = {after.option};
    }
    if (!after.method.empty()) {
        allowed_["method"] = {after.method};
    }
    GameFolderAfter(before, event, after);
    WorkFolderAfter(before, event, after);
}

void StoreModel::GameFolderAfter(const FormView& before, const EventFacts& event,
                                 const FormView& after) {
    std::set<Stored>& game = allowed_["dossier"];
    const std::string left = shortForm_(before.gameText);
    switch (event.act) {
    case Act::PickGame:
        // Cancelled: the field's own folder is chosen again, when there is one.
        if (!left.empty()) {
            game = {left};
        }
        return;
    case Act::DropGame: {
        // A drop while the toolkit runs changes nothing.
        const std::string dropped = shortForm_(event.folder);
        if (dropped.empty() || (before.busy && after.busy)) {
            return;
        }
        if (before.busy || after.busy) {
            game.insert(dropped);
        } else {
            game = {dropped};
        }
        return;
    }
    default:
        break;
    }
    // Leaving the field stores the folder it names; a text that names none stores nothing.
    if (left.empty() || (game.size() == 1 && game.contains(left))) {
        return;
    }
    // An event that focused another control first has left the field, wherever the focus went
    // after that (a Tab back to it, say).
    const bool movedAway = !event.focused.empty() && event.focused != "TxtDossZRK";
    if (movedAway && before.focus == "TxtDossZRK") {
        game = {left};
        return;
    }
    if (movedAway && before.focus.empty()) {
        game.insert(left); // the focus may have come back to the field just before
    }
    if (event.act == Act::TypeGame) {
        return; // keystrokes store nothing, and the field keeps the focus
    }
    if (before.gameText != left) {
        // The field shows the short form only once it has been left.
        if (after.gameText == left) {
            game = {left};
        }
        return;
    }
    if (before.focus == "TxtDossZRK" && !after.focus.empty() && after.focus != "TxtDossZRK") {
        game = {left};
    } else if (before.focus.empty() || (before.focus == "TxtDossZRK" && after.focus.empty())) {
        // The focus was with no control, or went to none: the field may have been left.
        game.insert(left);
    }
}

void StoreModel::WorkFolderAfter(const FormView& before, const EventFacts& event,
                                 const FormView& after) {
    std::set<Stored>& work = allowed_["dossexportimport"];
    switch (event.act) {
    case Act::PickWork:
        // Cancelled: the field's text itself stays stored, once the field has shown its short
        // form; leaving the field for the button may have made that text short first.
        if (const std::string shortText = shortForm_(before.workText); !shortText.empty()) {
            work = {before.workText};
            if (before.focus == "TxtDoss" || before.focus.empty()) {
                work.insert(shortText);
            }
        }
        return;
    case Act::DropWork:
        // The dropped folder as it came, after the short form its display stored.
        if (before.busy && after.busy) {
            break;
        }
        if (before.busy || after.busy) {
            work.insert(event.folder);
            work.insert(shortForm_(after.workText));
        } else {
            work = {event.folder};
        }
        return;
    default:
        break;
    }
    // Every change of the text stores the short form of the new text.
    const bool typedChange =
        event.act == Act::TypeWork && (!event.typed.empty() || !before.workText.empty());
    if (after.workText != before.workText || typedChange) {
        work = {shortForm_(after.workText)};
    } else if (event.act == Act::Key && (before.focus == "TxtDoss" || before.focus.empty())) {
        // A letter that replaced the same letter changed the text all the same.
        work.insert(shortForm_(after.workText));
    }
}

std::optional<std::string> StoreModel::Check(const StoredValues& read) {
    std::string problems;
    for (auto& [key, allowed] : allowed_) {
        const auto found = read.find(key);
        const Stored value = found == read.end() ? std::nullopt : found->second;
        if (allowed.contains(value)) {
            allowed = {value};
            continue;
        }
        const auto shown = [](const Stored& v) { return v ? "\"" + *v + "\"" : "absent"; };
        problems += (problems.empty() ? "" : "; ") + key + " is " + shown(value) +
                    " where the events leave";
        for (const Stored& each : allowed) {
            problems += " " + shown(each);
        }
    }
    return problems.empty() ? std::nullopt : std::optional<std::string>(problems);
}

} // namespace kvb::e2e::soak
