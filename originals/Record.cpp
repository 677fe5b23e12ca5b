/*
 * Turns a Record into tab-separated UTF-8 text and back. FormatRecord writes the heading, the game
 * line, a line for each kept file and one for each path being put back. ParseRecord walks the same
 * lines and gives up on the first it cannot take, so a damaged record is refused whole rather than
 * read in part. A change to the format has to be made on both sides.
 */
#include "originals/Record.h"

#include "host/CodePage.h"

#include <algorithm>
#include <charconv>

namespace kvb {

namespace {

// ParseRecord wants these exact characters at the start, so even a reworded sentence makes records
// already on disk unreadable, and LoadRecord then refuses the import.
constexpr char Heading[] =
    "KVB keeps the game's original files here. Lines: the game folder; then for each kept "
    "file its kind, size and hash, the size and hash of what the toolkit left in the "
    "game at its last run (- before any), and its path below the game folder.\r\n";
constexpr char GameKey[] = "game";
constexpr char FileKey[] = "file";
constexpr char PuttingBackKey[] = "putting back";
constexpr char NoRunYet[] = "-";

std::string Utf8(const std::wstring& text) {
    return code_page::ToBytes(text, code_page::Utf8).value_or(std::string());
}

// Gives at least one field, even for an empty line, which is why ParseRecord may read fields[0]
// unchecked. Empty fields are kept: two tabs in a row yield an empty one between them.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos;
         tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::optional<std::uint64_t> Number(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no digit, so "12x" ends before the end and
    // is refused, as are a sign and a leading space.
    if (text.empty() || std::from_chars(text.data(), end, value).ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Capital digits are refused: hashes are compared as text, and the same hash in capitals would
// count as different.
bool IsHash(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<Bytes> BytesOf(const std::string& size, const std::string& hash) {
    const auto number = Number(size);
    if (!number || !IsHash(hash)) {
        return std::nullopt;
    }
    return Bytes{*number, hash};
}

// Matches the layout names FormatRecord writes, so renaming a layout makes older file lines
// unreadable.
std::optional<BankKind> KindNamed(const std::string& name) {
    for (const BankKind kind : {BankKind::Sfx, BankKind::Stream}) {
        if (name == Utf8(LayoutOf(kind).name)) {
            return kind;
        }
    }
    return std::nullopt;
}

// kind, size, hash, left size, left hash, path
std::optional<KeptFile> FileOf(const std::vector<std::string>& fields) {
    // The key word counts as the first field, followed by the six values.
    if (fields.size() != 7) {
        return std::nullopt;
    }
    const auto kind = KindNamed(fields[1]);
    const auto original = BytesOf(fields[2], fields[3]);
    // Both fields must be the dash. A dash beside a real hash is no run mark, fails in BytesOf and
    // refuses the line.
    const bool noRun = fields[4] == NoRunYet && fields[5] == NoRunYet;
    const auto left = noRun ? std::nullopt : BytesOf(fields[4], fields[5]);
    if (!kind || !original || (!noRun && !left) || fields[6].empty()) {
        return std::nullopt;
    }
    return KeptFile{code_page::ToWide(fields[6], code_page::Utf8), *kind, *original, left};
}

} // namespace

// The path must match exactly, case included. The pointer goes into files and may dangle once Put
// adds an entry.
KeptFile* Record::Find(const std::wstring& path) {
    const auto found = std::find_if(files.begin(), files.end(),
                                    [&](const KeptFile& file) { return file.path == path; });
    return found == files.end() ? nullptr : &*found;
}

void Record::Put(KeptFile file) {
    // The whole entry is replaced, left included: a file kept anew starts without a note of the
    // last run.
    if (KeptFile* entry = Find(file.path)) {
        *entry = std::move(file);
    } else {
        files.push_back(std::move(file));
    }
}

std::string FormatRecord(const Record& record) {
    std::string text = Heading;
    text += std::string(GameKey) + "\t" + Utf8(record.game) + "\r\n";
    for (const KeptFile& file : record.files) {
        text += std::string(FileKey) + "\t" + Utf8(LayoutOf(file.kind).name) + "\t" +
                std::to_string(file.original.size) + "\t" + file.original.hash + "\t";
        // Two dashes stand for the missing pair, so the line still has its seven fields.
        text += file.left ? std::to_string(file.left->size) + "\t" + file.left->hash
                          : std::string(NoRunYet) + "\t" + NoRunYet;
        text += "\t" + Utf8(file.path) + "\r\n";
    }
    for (const std::wstring& path : record.puttingBack) {
        text += std::string(PuttingBackKey) + "\t" + Utf8(path) + "\r\n";
    }
    return text;
}

std::optional<Record> ParseRecord(const std::string& text) {
    if (!text.starts_with(Heading)) {
        return std::nullopt;
    }
    Record record;
    // sizeof counts the closing null of the array, which is not in the text.
    std::size_t start = sizeof Heading - 1;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            return std::nullopt; // cut short
        }
        const std::vector<std::string> fields = Fields(text.substr(start, end - start));
        start = end + 2;
        // A second game line finds the name already filled, fits no branch and refuses the record.
        if (fields[0] == GameKey && fields.size() == 2 && record.game.empty()) {
            record.game = code_page::ToWide(fields[1], code_page::Utf8);
        } else if (fields[0] == FileKey) {
            auto file = FileOf(fields);
            if (!file) {
                return std::nullopt;
            }
            record.files.push_back(std::move(*file));
        } else if (fields[0] == PuttingBackKey && fields.size() == 2) {
            record.puttingBack.push_back(code_page::ToWide(fields[1], code_page::Utf8));
        } else {
            return std::nullopt;
        }
    }
    // LoadRecord checks this name against the game folder, so a record without one cannot be
    // matched to its game.
    if (record.game.empty()) {
        return std::nullopt;
    }
    return record;
}

} // namespace kvb
