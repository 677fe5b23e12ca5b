#pragma once
// Keeping the game's files that an import rewrites, and putting them back, all read from and
// written to the game's record. Touches no window; every call may take long and may run on a
// thread of its own.
#include "host/FileStore.h"
#include "originals/GameOriginals.h"

#include <string>
#include <vector>

namespace kvb {

struct KeepOutcome {
    std::wstring refusal; // the import must not start
    bool renewed = false; // the game had changed outside KVB: its current files were kept anew
};

// Keeps each file the import rewrites unless the record holds its original and the game's
// file is that original or what the toolkit left at its last run. A game file that is
// neither came from an update or a repair: it is kept anew, the older copy set aside under a
// name ending in `stamp`. A keep never replaces a file.
KeepOutcome KeepBeforeImport(FileStore& store, const GameOriginals& place, Record& record,
                             BankKind kind, const std::wstring& bank, const std::wstring& stamp);

// Notes what the toolkit left of the import's files; empty, or why the record was not written.
std::wstring NoteWhatTheRunLeft(FileStore& store, const GameOriginals& place, Record& record,
                                BankKind kind, const std::wstring& bank);

// The kind's kept banks, then its lookup table: the files a failed import of it puts back.
std::vector<std::wstring> FilesToPutBack(const Record& record, BankKind kind);

struct PutBackReport {
    std::vector<std::wstring> putBack;
    std::vector<std::wstring> failed; // "<file>: <reason>"
};
// Each file is written beside the game's, checked against its record and the kept copy; only
// when all are, they take their names, the lookup table last.
PutBackReport PutBack(FileStore& store, const GameOriginals& place, Record& record,
                      const std::vector<std::wstring>& files);

// Of a put-back that began and was not seen to end, the files the game does not hold yet.
std::vector<std::wstring> LeftToPutBack(FileStore& store, const GameOriginals& place,
                                        const Record& record);
// The put-back is not taken up again: its partial copies in the game go, and the record
// forgets it. Empty, or why the record could not be written.
std::wstring DropPutBack(FileStore& store, const GameOriginals& place, Record& record);

} // namespace kvb
