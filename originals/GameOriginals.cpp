/*
 * Works out where one game folder's kept files and their record lie, and loads and saves that
 * record. OriginalsOf builds the place the other functions take, and the record's path comes from
 * that place's folder. LoadRecord hands back a usable record or a refusal text; SaveRecord writes
 * through a PartialCopy, so the record's own name is taken only by a rename.
 */
#include "originals/GameOriginals.h"

#include "originals/OriginalsMessages.h"

#include <cstdio>

namespace kvb {

namespace {

// The file system does not tell case apart in names: neither do the originals.
std::wstring Folded(std::wstring name) {
    for (wchar_t& letter : name) {
        if (letter >= L'a' && letter <= L'z') {
            letter = static_cast<wchar_t>(letter - L'a' + L'A');
        }
    }
    return name;
}

// The key becomes part of a folder name on disk, so another hash or folding would no longer lead
// to the folders already there.
std::uint32_t KeyOf(const std::wstring& name) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const wchar_t letter : Folded(name)) {
        hash = (hash ^ static_cast<std::uint32_t>(letter)) * 16777619u;
    }
    return hash;
}

std::wstring LastName(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    std::wstring name = separator == std::wstring::npos ? path : path.substr(separator + 1);
    // A colon cannot stand in a folder name: "C:" gives "C", while "C:\" has nothing after its
    // separator and gives "game".
    std::erase(name, L':');
    return name.empty() ? L"game" : name;
}

} // namespace

std::wstring Below(const std::wstring& folder, const std::wstring& relative) {
    return folder + L"\\" + relative;
}

GameOriginals OriginalsOf(const std::wstring& root, const std::wstring& game,
                          const std::wstring& gameName) {
    wchar_t key[16] = {};
    std::swprintf(key, std::size(key), L" %08x", KeyOf(gameName));
    return {game, gameName, root, Below(root, LastName(gameName) + key)};
}

std::wstring RecordPath(const GameOriginals& place) {
    return Below(place.folder, RecordFileName);
}

LoadedRecord LoadRecord(FileStore& store, const GameOriginals& place) {
    const FileText text = store.ReadText(RecordPath(place));
    LoadedRecord loaded;
    // Set before the early returns, so a first record is saved with its game line, without which
    // ParseRecord rejects it.
    loaded.record.game = place.gameName;
    if (text.state == FileState::Missing) {
        return loaded;
    }
    if (text.state == FileState::Failed) {
        loaded.refusal = messages::RecordUnreadable(RecordPath(place), text.error);
        return loaded;
    }
    auto record = ParseRecord(text.bytes);
    if (!record) {
        loaded.refusal = messages::RecordUnreadable(RecordPath(place), messages::NoRecordText);
    } else if (Folded(record->game) != Folded(place.gameName)) {
        loaded.refusal = messages::RecordOfAnotherGame(RecordPath(place), record->game);
    } else {
        loaded.record = std::move(*record);
    }
    return loaded;
}

std::wstring SaveRecord(FileStore& store, const GameOriginals& place, const Record& record) {
    const std::wstring path = RecordPath(place);
    PartialCopy partial(store, path);
    FileOutcome outcome = store.WriteText(partial.Path(), FormatRecord(record));
    if (outcome.done) {
        outcome = store.Rename(partial.Path(), path, true);
    }
    if (!outcome.done) {
        return messages::RecordNotWritten(path, outcome.error);
    }
    // The partial's name is gone after the rename; this keeps the destructor from removing it. On
    // the failing return above, the destructor does remove it.
    partial.Named();
    return {};
}

} // namespace kvb
