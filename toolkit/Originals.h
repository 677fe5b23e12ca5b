#pragma once
// The game's own files that an import rewrites, kept once under the work folder's
// originals\ before the first import, at the same place below it as in the game, and put
// back from there. Every copy goes through the host's checked copy.
#include "host/Host.h"
#include "toolkit/ToolCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvb {

// The two folders, as the toolkit is handed them, without a trailing separator.
struct GamePlaces {
    std::wstring game;
    std::wstring work;
};

GamePlaces PlacesOf(const ToolJob& job);
std::wstring OriginalsFolder(const GamePlaces& places);

// Relative to the game folder: the bank, then the kind's lookup table.
std::vector<std::wstring> FilesAnImportRewrites(ToolMethod method, const std::wstring& bank);

// The files to copy now: those the game has and originals\ does not. A kept file is the
// original and is never copied over; a file the game lacks has nothing to lose.
struct KeepPlan {
    std::vector<std::wstring> files;
    std::uint64_t bytes = 0;
};
KeepPlan PlanKeeping(Host& host, const GamePlaces& places, const std::vector<std::wstring>& files);

// Empty when the work folder's drive has room for the plan (or says nothing of its room);
// otherwise the message that says so.
std::wstring CheckRoom(Host& host, const GamePlaces& places, const KeepPlan& plan);

// Copies the plan's files; empty when all are kept, otherwise the message naming the first
// file that could not be and why, the files after it left alone. Touches no window.
std::wstring KeepOriginals(Host& host, const GamePlaces& places, const KeepPlan& plan);

// The files kept under originals\, relative to it; none when there are none.
std::vector<std::wstring> KeptFiles(Host& host, const GamePlaces& places);

struct PutBackReport {
    std::vector<std::wstring> putBack;
    std::vector<std::wstring> failed; // "<file>: <reason>"
};
// Copies every kept file back over the game's, each on its own; the kept ones stay.
PutBackReport PutBackOriginals(Host& host, const GamePlaces& places);
// The messages name the folders by their long names.
std::wstring AskPutBack(Host& host, const GamePlaces& places, const std::wstring& failure);
std::wstring DescribePutBack(Host& host, const GamePlaces& places, const PutBackReport& report);

} // namespace kvb
