#pragma once
// One game folder's originals: the folder that holds them below KVB's settings folder, kept
// once whatever the work folder, never mixed with another game folder's; and its record.
#include "host/FileStore.h"
#include "originals/Record.h"

#include <string>

namespace kvb {

struct GameOriginals {
    std::wstring game;     // the game folder as the toolkit is handed it
    std::wstring gameName; // its long name, as the record and the messages name it
    std::wstring root;     // the folder of all games' originals
    std::wstring folder;   // this game's, below root
};

// The folder is named by the game folder's own name and a hash of its whole long name, so a
// user can tell it apart, and two game folders of one name do not meet.
GameOriginals OriginalsOf(const std::wstring& root, const std::wstring& game,
                          const std::wstring& gameName);

std::wstring Below(const std::wstring& folder, const std::wstring& relative);
std::wstring RecordPath(const GameOriginals& place);

// The record, empty when there is none yet; or the message why it cannot be used, which
// refuses the import.
struct LoadedRecord {
    Record record;
    std::wstring refusal;
};
LoadedRecord LoadRecord(FileStore& store, const GameOriginals& place);
// Written beside itself first and renamed, so a record is always whole; empty, or why not.
std::wstring SaveRecord(FileStore& store, const GameOriginals& place, const Record& record);

// A partial copy goes unless it was given its name.
class PartialCopy {
public:
    PartialCopy(FileStore& store, const std::wstring& finalPath)
        : store_(store), path_(finalPath + PartialEnding) {}
    ~PartialCopy() {
        if (!named_) {
            store_.Remove(path_);
        }
    }
    PartialCopy(const PartialCopy&) = delete;
    PartialCopy& operator=(const PartialCopy&) = delete;
    const std::wstring& Path() const { return path_; }
    void Named() { named_ = true; }

private:
    FileStore& store_;
    std::wstring path_;
    bool named_ = false;
};

} // namespace kvb
