/*
 * Holds the rules by which the soak test judges KVB's texts: start captions, message boxes,
 * config.ini and folder refusals. The functions keep no state and touch no window; they take text
 * and return a verdict or the parsed parts. ConfigProblem and ReadStoredValues share one table of
 * keys, the first judging the form of the file and the second reading its values. An empty
 * optional means "no problem" from ConfigProblem, but "not recognized" from KvbMessageKind and
 * ParseRunOutcome.
 */
#include "tests/e2e/soak/SoakOracle.h"

#include <array>
#include <charconv>
#include <set>
#include <sstream>

namespace kvb::e2e::soak {
namespace {

constexpr std::array StartCaptions = {"Extract/Import", "Extract", "Import", "Extracting",
                                      "Importing"};

// Compared character by character with what KVB shows, so spelling and trailing spaces count. A
// message that starts with none of these is reported as an exception by CheckMessage.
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
    "These game files were put back into ",
    "These game files could not be put back:",
    "The game's file ",
    "The kept original ",
    "The drive of ",
    "The record of the game's original files ",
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

// Case counts, and so do spaces around the key. The pointer leads into the constant table and
// stays valid.
const KeyRule* RuleFor(const std::string& key) {
    for (const KeyRule& rule : KeyRules) {
        if (key == rule.key) {
            return &rule;
        }
    }
    return nullptr;
}

// Judges one line that is not empty, given what came before it; keysSeen grows with each known
// key.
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
    // The first equals sign ends the key, so a folder name that contains one stays whole in the
    // value.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return "a line without a key: " + line;
    }
    const std::string key = line.substr(0, equals);
    const KeyRule* rule = RuleFor(key);
    if (!rule) {
        return "an unknown key: " + line;
    }
    // insert reports false when the key is already in the set.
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

// Returns the matched prefix, not the text, so that messages differing only in a folder or file
// name are tallied as one kind.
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
        // getline removes only the line feed, so a carriage return before it is still there.
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (auto problem = LineProblem(line, sectionSeen, keysSeen)) {
            return problem;
        }
        // Only the section line can get here first, since LineProblem refuses any other line
        // before it.
        sectionSeen = true;
    }
    return std::nullopt;
}

// "File has not been imported: a.exe ended with exit code 3" gives import, 3 and "a.exe". Success
// gives code 0 and no name.
std::optional<RunOutcome> ParseRunOutcome(const std::string& message) {
    // A line may follow about the originals, and the question whether to put them back.
    const std::string text = message.substr(0, message.find('\n'));
    for (const bool extract : {true, false}) {
        const std::string done = extract ? "extracted" : "imported";
        if (text == "File has been sucessfully " + done) {
            return RunOutcome{extract, 0, {}};
        }
        const std::string failed = "File has not been " + done + ": ";
        const std::string ended = " ended with exit code ";
        // Searching from the end leaves an earlier occurrence of the phrase inside the name.
        const std::size_t endedAt = text.rfind(ended);
        // The last test keeps the length passed to substr below from wrapping around.
        if (!text.starts_with(failed) || endedAt == std::string::npos || endedAt < failed.size()) {
            continue;
        }
        const char* code = text.data() + endedAt + ended.size();
        const char* end = text.data() + text.size();
        unsigned long exitCode = 0;
        const auto parsed = std::from_chars(code, end, exitCode);
        // The number must fill the rest of the line: "3." is refused, as are a sign, a space and a
        // value too large for the type.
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
        // Each known key gets an entry, so an absent key differs from one stored with an empty
        // value.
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

// Gives the refusal for the first folder at fault, game before work. With an existing game folder
// and an empty work field it is "No work folder is chosen: choose it in step 3."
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
            return std::string("The ") + folder.name + " " + folder.text +
                   " does not exist: " + step;
        }
    }
    // Both folders exist, so no refusal is due; HandleDialog then fails any refusal that was
    // shown.
    return {};
}

} // namespace kvb::e2e::soak
