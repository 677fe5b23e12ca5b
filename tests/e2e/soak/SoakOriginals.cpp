// The game's files in the soak: two game folders that hold banks and lookup tables, imports
// that rewrite them, the question after a failing import answered Yes or No at random, and
// every kept file checked at rest against the bytes the game held before any import.
#include "tests/e2e/soak/SoakSession.h"

#include "mainform/BankCatalogue.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace kvb::e2e::soak {
namespace {

// Below each game folder: every bank of the catalogue and both lookup tables. Each game's
// bytes name the game, so two games' files never pass for each other.
std::vector<std::string> GameFiles() {
    std::vector<std::string> files = {"audio\\CONFIG\\BankLkup.dat", "audio\\CONFIG\\TrakLkup.dat"};
    for (const char* bank : BankNames(ToolMethod::Sfx)) {
        files.push_back(std::string("audio\\SFX\\") + bank);
    }
    for (const char* bank : BankNames(ToolMethod::Stream)) {
        files.push_back(std::string("audio\\streams\\") + bank);
    }
    return files;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) {
        fields.push_back(field);
    }
    return fields;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// The names in the folder, "." and ".." left out.
std::vector<std::string> NamesIn(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found = {};
    const HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    for (bool more = search != INVALID_HANDLE_VALUE; more;
         more = ::FindNextFileA(search, &found) != 0) {
        const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (std::string(found.cFileName) != "." && std::string(found.cFileName) != ".." &&
            folder == folders) {
            names.push_back(found.cFileName);
        }
    }
    if (search != INVALID_HANDLE_VALUE) {
        ::FindClose(search);
    }
    return names;
}

// A file at any depth below the folder whose name ends so.
std::optional<std::string> FileEndingIn(const std::string& folder, const std::string& ending) {
    for (const std::string& name : NamesIn(folder, false)) {
        if (name.ends_with(ending)) {
            return folder + "\\" + name;
        }
    }
    for (const std::string& name : NamesIn(folder, true)) {
        if (auto found = FileEndingIn(folder + "\\" + name, ending)) {
            return found;
        }
    }
    return std::nullopt;
}

} // namespace

void SoakSession::MakeGameFiles() {
    for (const std::string& game : gameFolders_) {
        for (const std::string& file : GameFiles()) {
            install.MakeFile(game + "\\" + file, OriginalBytes(game, file));
        }
    }
}

std::string SoakSession::OriginalBytes(const std::string& game, const std::string& file) {
    return "the original " + file + " of " + game;
}

int SoakSession::AnswerPutBack(const MessageBoxInfo& box) {
    Note("   question: " + box.text);
    CheckMessage(box.text);
    if (box.text.find("\n\nPut back these original files into the game folder ") ==
        std::string::npos) {
        Fail("the question after a failing import does not name the files it puts back");
    }
    const bool yes = Below(answers_.Next().kind, 2) == 0;
    Note(std::string("   answered ") + (yes ? "Yes" : "No"));
    ++tally_[yes ? "put back: Yes" : "put back: No"];
    return yes ? IDYES : IDNO;
}

// "These game files were put back into <game>:" and a line a file: each holds its original.
void SoakSession::CheckPutBack(const std::string& report) {
    const std::vector<std::string> lines = Lines(report);
    const std::string heading = "These game files were put back into ";
    const std::string game =
        lines.at(0).substr(heading.size(), lines[0].size() - heading.size() - 1);
    const auto folder = std::find_if(gameFolders_.begin(), gameFolders_.end(), [&](const auto& g) {
        return LongForm(install.FilePath(g)) == game;
    });
    if (folder == gameFolders_.end()) {
        Fail("a put-back into a game folder the soak did not make: " + game);
        return;
    }
    for (std::size_t i = 1; i < lines.size() && !lines[i].empty(); ++i) {
        if (ReadFile(install.FilePath(*folder + "\\" + lines[i])) !=
            OriginalBytes(*folder, lines[i])) {
            Fail("put back, but not the original: " + *folder + "\\" + lines[i]);
        }
    }
}

// At rest: every file a record names holds the game's original bytes, with the size the
// record gives; no partial copy is left beside the originals or the game's files.
void SoakSession::CheckKeptFiles() {
    if (failed_ || Busy() || SomethingBesideTheMainWindow()) {
        return;
    }
    for (const std::string& folder : NamesIn(install.FilePath("originals"), true)) {
        const std::string kept = install.FilePath("originals\\" + folder);
        const auto record = ReadFile(kept + "\\record.txt");
        if (!record) {
            Fail("a folder of originals without its record: " + folder);
            return;
        }
        std::string game;
        for (const std::string& line : Lines(*record)) {
            const std::vector<std::string> fields = Fields(line);
            if (fields.size() == 2 && fields[0] == "game") {
                for (const std::string& g : gameFolders_) {
                    if (LongForm(install.FilePath(g)) == fields[1]) {
                        game = g;
                    }
                }
                if (game.empty()) {
                    Fail("a record of a game folder the soak did not make: " + fields[1]);
                    return;
                }
            } else if (fields.size() == 7 && fields[0] == "file") {
                const std::string original = OriginalBytes(game, fields[6]);
                if (ReadFile(kept + "\\" + fields[6]) != original ||
                    fields[2] != std::to_string(original.size())) {
                    Fail("the kept " + fields[6] + " of " + game + " is not its original");
                }
                ++tally_["kept files checked"];
            }
        }
    }
    for (const std::string& root : {std::string("originals"), gameFolders_[0], gameFolders_[1]}) {
        if (const auto partial = FileEndingIn(install.FilePath(root), ".kvb-partial")) {
            Fail("a partial copy at rest: " + *partial);
        }
    }
}

} // namespace kvb::e2e::soak
