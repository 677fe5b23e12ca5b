#pragma once
// What an import does around the toolkit's run so that it never costs the game's files:
// keep them first, note what the toolkit left, and offer them back when the import failed.
#include "host/Host.h"
#include "originals/GameOriginals.h"
#include "toolkit/ToolCommand.h"
#include "toolkit/ToolView.h"

#include <optional>
#include <string>

namespace kvb {

// One import's game originals and their record, from the keep to the end message.
struct GuardedImport {
    GameOriginals place;
    Record record;
    BankKind kind = BankKind::Sfx;
    std::wstring bank;
    bool renewed = false;
};

// Keeps the game files the import will rewrite, with the window live meanwhile. None after
// the one message that says which file could not be kept and why: the import must not start.
std::optional<GuardedImport> KeepBeforeImport(Host& host, ToolView& view, const ToolJob& job);

// After the toolkit's run: notes what it left, then says how the import ended. After a failure
// (a non-empty `failure`) it asks whether to put back the kind's originals, naming them, and
// after Yes puts them back with the window live and says what came back.
void ReportImport(Host& host, ToolView& view, GuardedImport& import, const std::wstring& failure);

// At the start: a put-back that was cut short, for the game folder, is offered again.
void OfferUnfinishedPutBack(Host& host, ToolView& view, const std::wstring& game);

} // namespace kvb
