/*
 * Wraps an import in the keeping of the game's files and, where the import fails, in the offer to
 * put them back. The keep yields a GuardedImport holding the place, the record, the kind and the
 * bank; the caller carries it across the toolkit's run and hands it to the report, which notes
 * what the run left before it tells the user anything. Keeping, noting and putting back run inside
 * RunLive under a busy state, while messages and questions wait until it has returned. A put-back
 * that was cut short is found again through the record's puttingBack list.
 */
#include "toolkit/ImportGuard.h"

#include "originals/Originals.h"
#include "originals/OriginalsMessages.h"
#include "paths/PathHelpers.h"
#include "settings/Settings.h"
#include "toolkit/LiveWork.h"
#include "toolkit/Messages.h"

#include <ctime>

namespace kvb {

namespace {

// Beside config.ini, wherever that is: the originals of a game folder are one set, whatever
// the work folder an import comes from.
GameOriginals PlaceOf(Host& host, const std::wstring& game) {
    const std::wstring root = Below(FolderOf(Settings::ConfigPath(host)), OriginalsFolderName);
    // An empty answer means no long name could be had; the path as given then stands in for it.
    const std::wstring longName = host.LongPath(game);
    return OriginalsOf(root, game, longName.empty() ? game : longName);
}

// The set-aside copies' names tell when the game was seen changed.
std::wstring Stamp() {
    // Local time, with dashes between hours, minutes and seconds because a Windows file name
    // cannot hold a colon: 2027-01-01 10-00-00.
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_s(&local, &now);
    wchar_t text[32] = {};
    std::wcsftime(text, std::size(text), L"%Y-%m-%d %H-%M-%S", &local);
    return text;
}

std::wstring DescribePutBack(const GameOriginals& place, const PutBackReport& report) {
    std::wstring text;
    if (!report.putBack.empty()) {
        text = messages::PutBackHeading + place.gameName + L":" + messages::Lines(report.putBack);
    }
    // Some files can go back while others fail; both lists are then shown, with a blank line
    // between them.
    if (!report.failed.empty()) {
        text += (text.empty() ? L"" : L"\n\n") + std::wstring(messages::NotPutBackHeading) +
                messages::Lines(report.failed);
    }
    return text;
}

void PutBackLive(Host& host, ToolView& view, GameOriginals& place, Record& record,
                 const std::vector<std::wstring>& files) {
    PutBackReport report;
    RunLive(host, view, RunState::PuttingBack, ToolOption::Import,
            [&] { report = PutBack(host.Files(), place, record, files); });
    view.ShowMessage(DescribePutBack(place, report));
}

} // namespace

// An empty result means the import must not start; the user has been told why by then.
std::optional<GuardedImport> KeepBeforeImport(Host& host, ToolView& view, const ToolJob& job) {
    GuardedImport import{PlaceOf(host, job.game),
                         {},
                         job.method == ToolMethod::Sfx ? BankKind::Sfx : BankKind::Stream,
                         job.bank};
    // Taken once, so that all copies set aside by one import carry the same time.
    const std::wstring stamp = Stamp();
    KeepOutcome kept;
    RunLive(host, view, RunState::KeepingOriginals, ToolOption::Import, [&] {
        // A record that cannot be loaded ends the import here: keeping on with an empty one would
        // forget which files are already kept.
        LoadedRecord loaded = LoadRecord(host.Files(), import.place);
        import.record = std::move(loaded.record);
        kept.refusal = loaded.refusal;
        if (kept.refusal.empty()) {
            kept = KeepBeforeImport(host.Files(), import.place, import.record, import.kind,
                                    import.bank, stamp);
        }
    });
    if (!kept.refusal.empty()) {
        view.ShowMessage(kept.refusal);
        return std::nullopt;
    }
    import.renewed = kept.renewed;
    return import;
}

// Called after a failed run too, since the toolkit may have changed files before it failed;
// without the note, the next keep would take those changes for an update of the game.
void ReportImport(Host& host, ToolView& view, GuardedImport& import, const std::wstring& failure) {
    std::wstring noted;
    RunLive(host, view, RunState::KeepingOriginals, ToolOption::Import, [&] {
        noted =
            NoteWhatTheRunLeft(host.Files(), import.place, import.record, import.kind, import.bank);
    });
    const std::wstring renewed =
        import.renewed ? L"\n" + messages::OriginalsRenewed(import.place.folder) : L"";
    const std::wstring unnoted = noted.empty() ? L"" : L"\n" + noted;
    // Holds the files of this kind from earlier imports as well, not just the bank of this one.
    const std::vector<std::wstring> files = FilesToPutBack(import.record, import.kind);
    if (failure.empty() || files.empty()) {
        view.ShowMessage((failure.empty() ? std::wstring(messages::Imported) : failure) + renewed +
                         unnoted);
        return;
    }
    if (view.AskYesNo(
            messages::AskPutBack(failure + renewed + unnoted, import.place.gameName, files))) {
        PutBackLive(host, view, import.place, import.record, files);
    }
}

void OfferUnfinishedPutBack(Host& host, ToolView& view, const std::wstring& game) {
    if (game.empty()) {
        return;
    }
    GameOriginals place = PlaceOf(host, game);
    LoadedRecord loaded = LoadRecord(host.Files(), place);
    // A refusal is not shown here; the next import loads the record again and reports it.
    if (!loaded.refusal.empty() || loaded.record.puttingBack.empty()) {
        return;
    }
    // Only files not yet back are offered, so a put-back stopped halfway goes on with the rest.
    const std::vector<std::wstring> left = LeftToPutBack(host.Files(), place, loaded.record);
    if (!left.empty() && view.AskYesNo(messages::AskFinishPutBack(place.gameName, left))) {
        PutBackLive(host, view, place, loaded.record, left);
        return;
    }
    // All back already (the record was not written after the last file), or No.
    if (const std::wstring unsaved = DropPutBack(host.Files(), place, loaded.record);
        !unsaved.empty()) {
        view.ShowMessage(unsaved);
    }
}

} // namespace kvb
