// Putting the kept originals of one kind back into the game.
#include "originals/Originals.h"

#include <algorithm>
#include <memory>

namespace kvb {

namespace {

// An exact comparison, case included, with the table path of either kind.
bool IsLookupTable(const std::wstring& path) {
    return path == LookupTablePath(BankKind::Sfx) || path == LookupTablePath(BankKind::Stream);
}

// Written beside the game's file, checked against the record and against the kept copy;
// empty, or why not.
std::wstring WriteChecked(FileStore& store, const GameOriginals& place, const KeptFile& kept,
                          const PartialCopy& partial) {
    const std::wstring original = Below(place.folder, kept.path);
    const FileFacts copied = store.WriteCopy(original, partial.Path());
    // An empty return means success to PutBack, so a missing copy that brings no error text must
    // be given one.
    if (copied.state != FileState::Present) {
        return copied.error.empty() ? L"the kept copy is missing" : copied.error;
    }
    // Catches a kept copy that changed after it was recorded. The comparison below cannot, since
    // the partial would match the changed copy.
    if (Bytes{copied.size, copied.hash} != kept.original) {
        return L"the kept copy is no longer the file KVB kept";
    }
    return store.Compare(original, partial.Path());
}

} // namespace

// Banks stay in the record's order and the table moves behind them: table, a, b comes out as a, b,
// table. PutBack renames in this order.
std::vector<std::wstring> FilesToPutBack(const Record& record, BankKind kind) {
    std::vector<std::wstring> files;
    for (const KeptFile& kept : record.files) {
        if (kept.kind == kind) {
            files.push_back(kept.path);
        }
    }
    // A half put back game then holds an original table beside no bank it does not know.
    std::stable_partition(files.begin(), files.end(),
                          [](const std::wstring& path) { return !IsLookupTable(path); });
    return files;
}

// Works in two passes. The first writes and checks a partial for each file and touches no game
// file; the second renames them over the game's files. One bad file in the first pass therefore
// leaves the whole game as it was.
PutBackReport PutBack(FileStore& store, const GameOriginals& place, Record& record,
                      const std::vector<std::wstring>& files) {
    PutBackReport report;
    // Partials sit at the same index as their file, and those not yet named are removed when this
    // vector goes, on whichever return.
    std::vector<std::unique_ptr<PartialCopy>> partials;
    for (const std::wstring& path : files) {
        const KeptFile* kept = record.Find(path);
        partials.push_back(std::make_unique<PartialCopy>(store, Below(place.game, path)));
        const std::wstring failure = kept ? WriteChecked(store, place, *kept, *partials.back())
                                          : L"the record names no such file";
        if (!failure.empty()) {
            report.failed.push_back(path + L": " + failure);
        }
    }
    if (!report.failed.empty()) {
        return report; // the partials go
    }
    // Saved before the first rename, so a run cut off between two renames leaves a list for
    // LeftToPutBack to find.
    record.puttingBack = files;
    if (const std::wstring failure = SaveRecord(store, place, record); !failure.empty()) {
        report.failed.push_back(failure);
        return report;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Find cannot give null here: a path without an entry was reported as failed in the first
        // pass, which returned.
        KeptFile& kept = *record.Find(files[i]);
        const FileOutcome named =
            store.Rename(partials[i]->Path(), Below(place.game, files[i]), true);
        if (!named.done) {
            report.failed.push_back(files[i] + L": " + named.error);
            // Stopping here keeps the later files, the table among them, from being renamed after
            // a bank that failed.
            break;
        }
        partials[i]->Named();
        kept.left = kept.original;
        report.putBack.push_back(files[i]);
    }
    // After a failed rename the list stays in the record, so the put-back can still be finished
    // later.
    if (report.failed.empty()) {
        record.puttingBack.clear();
    }
    if (const std::wstring failure = SaveRecord(store, place, record); !failure.empty()) {
        report.failed.push_back(failure);
    }
    return report;
}

std::vector<std::wstring> LeftToPutBack(FileStore& store, const GameOriginals& place,
                                        const Record& record) {
    std::vector<std::wstring> left;
    for (const std::wstring& path : record.puttingBack) {
        const auto kept = std::find_if(record.files.begin(), record.files.end(),
                                       [&](const KeptFile& file) { return file.path == path; });
        if (kept == record.files.end()) {
            continue;
        }
        const FileFacts game = store.Digest(Below(place.game, path));
        // Judged by content, not by how far the run got: with three files and a cut after the
        // first rename, the first matches its original and the other two are returned. A missing
        // or unreadable file counts as not back.
        if (game.state != FileState::Present || Bytes{game.size, game.hash} != kept->original) {
            left.push_back(path);
        }
    }
    return left;
}

std::wstring DropPutBack(FileStore& store, const GameOriginals& place, Record& record) {
    for (const std::wstring& path : record.puttingBack) {
        // A run that was cut off never reached the PartialCopy destructors, so its partials are
        // found again by the same name they were built with.
        store.Remove(Below(place.game, path) + PartialEnding);
    }
    record.puttingBack.clear();
    return SaveRecord(store, place, record);
}

} // namespace kvb
