// Keeping the game's files before an import.
#include "originals/OriginalsMessages.h"
#include "originals/Originals.h"
#include "paths/PathHelpers.h"

namespace kvb {

namespace {

constexpr std::uint64_t Megabyte = 1024 * 1024;

struct PlannedKeep {
    std::wstring path;
    bool renew = false; // an older copy is there, of a game since changed
};

struct KeepPlan {
    std::vector<PlannedKeep> files;
    std::uint64_t bytes = 0;
    std::wstring refusal;
};

Bytes BytesOf(const FileFacts& facts) {
    return {facts.size, facts.hash};
}

// Whether the game's file is one KVB has seen: the original, or what the last run left.
// Only sizes that match are worth reading the file for.
FileFacts SeenBefore(FileStore& store, const std::wstring& file, const KeptFile& kept,
                     std::uint64_t size, bool& seen) {
    seen = false;
    if (size != kept.original.size && (!kept.left || size != kept.left->size)) {
        return {FileState::Present, size, {}, {}};
    }
    const FileFacts facts = store.Digest(file);
    seen = facts.state == FileState::Present &&
           (BytesOf(facts) == kept.original || (kept.left && BytesOf(facts) == *kept.left));
    return facts;
}

KeepPlan PlanKeeping(FileStore& store, const GameOriginals& place, Record& record, BankKind kind,
                     const std::wstring& bank) {
    KeepPlan plan;
    for (const std::wstring& path : FilesAnImportRewrites(kind, bank)) {
        const std::wstring gameFile = Below(place.game, path);
        const FileFacts game = store.Look(gameFile);
        if (game.state == FileState::Failed) {
            plan.refusal = messages::CannotLookAtGameFile(Below(place.gameName, path), game.error);
            return plan;
        }
        if (game.state == FileState::Missing) {
            continue; // nothing to lose
        }
        PlannedKeep keep{path, false};
        if (const KeptFile* kept = record.Find(path)) {
            const FileFacts original = store.Look(Below(place.folder, path));
            if (original.state == FileState::Failed) {
                plan.refusal =
                    messages::CannotLookAtOriginal(Below(place.folder, path), original.error);
                return plan;
            }
            bool seen = false;
            const FileFacts facts = SeenBefore(store, gameFile, *kept, game.size, seen);
            if (facts.state == FileState::Failed) {
                plan.refusal =
                    messages::CannotLookAtGameFile(Below(place.gameName, path), facts.error);
                return plan;
            }
            if (seen && original.state == FileState::Present) {
                continue;
            }
            keep.renew = original.state == FileState::Present;
        }
        plan.files.push_back(keep);
        plan.bytes += game.size;
    }
    return plan;
}

std::wstring CheckRoom(FileStore& store, const GameOriginals& place, const KeepPlan& plan) {
    if (plan.files.empty()) {
        return {};
    }
    // The folders may not be there yet: the settings folder above them is.
    const auto room = store.FreeSpace(FolderOf(place.root));
    if (!room || *room >= plan.bytes) {
        return {};
    }
    const auto roundUp = [](std::uint64_t bytes) { return (bytes + Megabyte - 1) / Megabyte; };
    return messages::NoRoomForOriginals(place.root, roundUp(plan.bytes), *room / Megabyte);
}

// The file at `target` goes to a name of its own beside it, ending in the stamp.
FileOutcome SetAside(FileStore& store, const std::wstring& target, const std::wstring& stamp) {
    return store.Rename(target, target + L" (set aside " + stamp + L")", false);
}

// Gives the checked partial its name, never over a file: a file already there with the same
// bytes counts as kept (a keep cut short before the record was written); another is set aside.
FileOutcome NameKeptCopy(FileStore& store, PartialCopy& partial, const std::wstring& target,
                         const FileFacts& copied, const std::wstring& stamp) {
    FileOutcome named = store.Rename(partial.Path(), target, false);
    if (!named.existed) {
        if (named.done) {
            partial.Named();
        }
        return named;
    }
    const FileFacts there = store.Digest(target);
    if (there.state == FileState::Failed) {
        return {false, false, there.error};
    }
    if (BytesOf(there) == BytesOf(copied)) {
        return {true, false, {}};
    }
    named = SetAside(store, target, stamp);
    if (named.done) {
        named = store.Rename(partial.Path(), target, false);
        if (named.done) {
            partial.Named();
        }
    }
    return named;
}

std::wstring KeepOne(FileStore& store, const GameOriginals& place, Record& record, BankKind kind,
                     const PlannedKeep& keep, const std::wstring& stamp) {
    const std::wstring source = Below(place.game, keep.path);
    const std::wstring target = Below(place.folder, keep.path);
    const auto cannot = [&](const std::wstring& reason) {
        return messages::CannotKeepOriginal(Below(place.gameName, keep.path), place.folder, reason);
    };
    if (keep.renew) {
        if (const FileOutcome aside = SetAside(store, target, stamp); !aside.done) {
            return cannot(aside.error);
        }
    }
    PartialCopy partial(store, target);
    const FileFacts copied = store.WriteCopy(source, partial.Path());
    if (copied.state != FileState::Present) {
        return cannot(copied.error);
    }
    if (const std::wstring differs = store.Compare(source, partial.Path()); !differs.empty()) {
        return cannot(differs);
    }
    if (const FileOutcome named = NameKeptCopy(store, partial, target, copied, stamp);
        !named.done) {
        return cannot(named.error);
    }
    record.Put({keep.path, kind, BytesOf(copied), std::nullopt});
    const std::wstring unsaved = SaveRecord(store, place, record);
    return unsaved.empty() ? unsaved : unsaved + messages::NothingImported;
}

} // namespace

KeepOutcome KeepBeforeImport(FileStore& store, const GameOriginals& place, Record& record,
                             BankKind kind, const std::wstring& bank, const std::wstring& stamp) {
    const KeepPlan plan = PlanKeeping(store, place, record, kind, bank);
    KeepOutcome outcome{plan.refusal.empty() ? CheckRoom(store, place, plan) : plan.refusal};
    for (const PlannedKeep& keep : plan.files) {
        if (!outcome.refusal.empty()) {
            break;
        }
        outcome.refusal = KeepOne(store, place, record, kind, keep, stamp);
        outcome.renewed = outcome.renewed || keep.renew;
    }
    return outcome;
}

std::wstring NoteWhatTheRunLeft(FileStore& store, const GameOriginals& place, Record& record,
                                BankKind kind, const std::wstring& bank) {
    bool changed = false;
    for (const std::wstring& path : FilesAnImportRewrites(kind, bank)) {
        if (KeptFile* kept = record.Find(path)) {
            const FileFacts facts = store.Digest(Below(place.game, path));
            // A file that cannot be read now is one KVB has not seen: the next import keeps it.
            kept->left =
                facts.state == FileState::Present ? std::optional(BytesOf(facts)) : std::nullopt;
            changed = true;
        }
    }
    return changed ? SaveRecord(store, place, record) : std::wstring();
}

} // namespace kvb
