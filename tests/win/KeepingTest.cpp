// Keeping and putting back over the real file store with faults, without a window: what the
// record decides, seen in the files it leaves.
#include "originals/Originals.h"
#include "tests/support/FakeFileStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextConversion.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>

namespace kvb::test {
namespace {

// One Sfx keep covers two files, the bank and the lookup table, so a single import leaves two
// entries in the record. Both paths are relative to the game folder, and the kept copies lie under
// the same relative paths in place.folder.
constexpr char Bank[] = "audio\\SFX\\FEET";
constexpr char Table[] = "audio\\CONFIG\\BankLkup.dat";
// Fixed, so that SetAside() can build the exact name a set-aside copy gets.
constexpr wchar_t Stamp[] = L"2027-01-01 10-00-00";

class Keeping : public ::testing::Test {
public:
    void SetUp() override {
        for (const char* folder : {"audio\\SFX", "audio\\streams", "audio\\CONFIG"}) {
            game.MakeFolder(folder);
        }
        game.WriteFile(Bank, "original bank");
        game.WriteFile(Table, "original table");
    }
    // The record is the fixture's own and is filled in by the call, so a second Keep() decides by
    // what the first one and Run() left in it.
    KeepOutcome Keep() {
        return KeepBeforeImport(store, place, record, BankKind::Sfx, L"FEET", Stamp);
    }
    // The toolkit's run: it rewrites both, and KVB notes what it left.
    void Run(const std::string& bytes) {
        // Both files are written before the note is taken: the note stands for the files as the
        // run left them, and a later keep takes other bytes for a change made by someone else.
        game.WriteFile(Bank, bytes);
        game.WriteFile(Table, bytes);
        EXPECT_EQ(NoteWhatTheRunLeft(store, place, record, BankKind::Sfx, L"FEET"), L"");
    }
    std::string Kept(const std::string& file) const {
        return ReadWholeFile(Utf8(place.folder) + "\\" + file);
    }
    bool Exists(const std::string& path) const {
        return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    // Puts bytes under a kept file's name, its folders made.
    void PutKept(const std::string& file, const std::string& bytes) const {
        // TempFolder takes paths relative to itself, so its own path and the backslash after it
        // are cut off: with settings at C:\T\s (6 characters), C:\T\s\originals\X becomes
        // originals\X from position 7 on.
        const std::string relative =
            Utf8(place.folder.substr(Wide(settings.Path()).size() + 1)) + "\\" + file;
        settings.MakeFolder(relative.substr(0, relative.rfind('\\')));
        settings.WriteFile(relative, bytes);
    }
    std::string SetAside(const std::string& file) const {
        return Utf8(place.folder) + "\\" + file + " (set aside " + Utf8(Stamp) + ")";
    }

    TempFolder settings{"kvb-settings"};
    TempFolder game{"kvb-game"};
    FakeFileStore store;
    // Built from settings and game, as the record is from game, so those two must stay declared
    // above: members are initialised in order of declaration. The game's path is given twice
    // because it serves as its own long name here.
    GameOriginals place =
        OriginalsOf(Wide(settings / "originals"), Wide(game.Path()), Wide(game.Path()));
    Record record{Wide(game.Path()), {}, {}};
};

// What lies in the game and the originals before the second import, and what that import
// then keeps.
struct KeepCase {
    // Becomes part of the test's name in gtest, so it may hold letters and digits only.
    const char* name;
    std::function<void(Keeping&)> arrange;
    // Whether the second keep copies anything at all, be it the bank or the table.
    bool copies;
    bool renewed;
    std::string keptBank; // the bank's original after the keep
    bool bankSetAside;
    friend void PrintTo(const KeepCase& c, std::ostream* out) { *out << c.name; }
};

const KeepCase KeepCases[] = {
    {"TheGameIsWhatTheLastRunLeft", [](Keeping& t) { t.Run("modded"); }, false, false,
     "original bank", false},
    {"TheGameHoldsItsOriginalsAgain",
     [](Keeping& t) {
         // The game no longer holds what the run left, yet its bytes equal the kept copies, so
         // there is nothing new to keep.
         t.Run("modded");
         t.game.WriteFile(Bank, "original bank");
         t.game.WriteFile(Table, "original table");
     },
     false, false, "original bank", false},
    {"AnUpdateChangedTheGame",
     [](Keeping& t) {
         t.Run("modded");
         t.game.WriteFile(Bank, "updated bank");
     },
     true, true, "updated bank", true},
    {"AnUpdateOfTheSameSizeChangedTheGame",
     [](Keeping& t) {
         // Both texts are 13 characters long, so a comparison by size alone would miss the update.
         t.Run("modded");
         t.game.WriteFile(Bank, "original BANK");
     },
     true, true, "original BANK", true},
    {"TheKeptBankWasDeleted",
     [](Keeping& t) {
         // With its kept copy gone, the bank is copied again from the game, which by now holds
         // "modded". Nothing was there to set aside, and this does not count as renewed.
         t.Run("modded");
         ::DeleteFileA((Utf8(t.place.folder) + "\\" + Bank).c_str());
     },
     true, false, "modded", false},
};

class KeepingCases : public Keeping, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepingCases, KeepsOnlyWhatTheRecordDoesNotKnow) {
    const KeepCase& c = GetParam();
    ASSERT_EQ(Keep().refusal, L"");
    EXPECT_EQ(Kept(Bank), "original bank");
    c.arrange(*this);
    // Drops the copies the first keep made, so that only those of the second are judged below.
    store.copiedFrom.clear();
    const KeepOutcome kept = Keep();
    EXPECT_EQ(kept.refusal, L"");
    EXPECT_EQ(!store.copiedFrom.empty(), c.copies);
    EXPECT_EQ(kept.renewed, c.renewed);
    EXPECT_EQ(Kept(Bank), c.keptBank);
    EXPECT_EQ(Exists(SetAside(Bank)), c.bankSetAside);
    // A renewed original does not overwrite the older one: the bytes of the first keep live on
    // under the set-aside name.
    if (c.bankSetAside) {
        EXPECT_EQ(ReadWholeFile(SetAside(Bank)), "original bank");
    }
    // Each file is decided by itself: an update of the bank alone leaves the table's kept copy as
    // it was.
    EXPECT_EQ(Kept(Table), "original table") << "the table is what the run left, or original";
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepingCases, ::testing::ValuesIn(KeepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file under the original's name that the record does not name: from a keep that a crash
// stopped before the record was written, or put there by someone.
TEST_F(Keeping, AFileAlreadyUnderTheNameIsNeverReplaced) {
    // Both files are there before the first keep, while the record is still empty.
    PutKept(Bank, "original bank");
    PutKept(Table, "a user's note");
    ASSERT_EQ(Keep().refusal, L"");
    EXPECT_EQ(Kept(Bank), "original bank");
    EXPECT_FALSE(Exists(SetAside(Bank))) << "the same bytes count as kept";
    EXPECT_EQ(Kept(Table), "original table");
    EXPECT_EQ(ReadWholeFile(SetAside(Table)), "a user's note") << "other bytes are set aside";
    // The bank is recorded too, although its copy was already in place.
    ASSERT_EQ(record.files.size(), 2u);
}

TEST_F(Keeping, ALookThatFailsForAnotherReasonThanNotFoundRefuses) {
    // The look fails once on the game's own file and once on its kept copy; either must stop the
    // import. The second pass starts with "modded" in the game, which the record knows from the
    // first pass, so its first Keep() still succeeds.
    for (const std::wstring& failing : {Wide(game / Bank), place.folder + L"\\" + Wide(Bank)}) {
        SCOPED_TRACE(Utf8(failing));
        ASSERT_EQ(Keep().refusal, L"");
        Run("modded");
        store.lookFails = [&](const std::wstring& path) { return path == failing; };
        store.copiedFrom.clear();
        const std::wstring refusal = Keep().refusal;
        EXPECT_NE(refusal.find(L" could not be read: "), std::wstring::npos) << Utf8(refusal);
        EXPECT_NE(refusal.find(L"Nothing was imported"), std::wstring::npos);
        // A refused keep has copied nothing, not even the table, whose look did not fail.
        EXPECT_TRUE(store.copiedFrom.empty());
        // The fault must be gone before the next pass keeps again, and the lambda refers to this
        // pass's loop variable.
        store.lookFails = nullptr;
    }
}

TEST_F(Keeping, AKeptCopyChangedSinceItWasKeptPutsNothingBack) {
    ASSERT_EQ(Keep().refusal, L"");
    Run("modded");
    // Same size, one letter changed: only the hash can tell.
    PutKept(Table, "original TABLE");
    const PutBackReport report =
        PutBack(store, place, record, FilesToPutBack(record, BankKind::Sfx));
    // The bank's kept copy is intact, but it stays out of the game as well; the report names only
    // the table, the file at fault.
    EXPECT_TRUE(report.putBack.empty());
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(Utf8(report.failed[0]),
              std::string(Table) + ": the kept copy is no longer the file KVB kept");
    EXPECT_EQ(ReadWholeFile(game / Bank), "modded") << "no bank goes back without its table";
    EXPECT_EQ(ReadWholeFile(game / Table), "modded");
    // A stopped put-back leaves no partial files beside the game's own.
    EXPECT_FALSE(Exists(game / (std::string(Bank) + ".kvb-partial")));
    EXPECT_FALSE(Exists(game / (std::string(Table) + ".kvb-partial")));
}

TEST_F(Keeping, OnlyTheFailedKindGoesBackTheLookupTableLast) {
    game.WriteFile("audio\\streams\\RE", "stream bank");
    game.WriteFile("audio\\CONFIG\\TrakLkup.dat", "stream table");
    ASSERT_EQ(Keep().refusal, L"");
    // The stream bank and its table go into the same record, so the list below has to pick by
    // kind.
    ASSERT_EQ(KeepBeforeImport(store, place, record, BankKind::Stream, L"RE", Stamp).refusal, L"");
    game.WriteFile("audio\\SFX\\GENRL", "general bank");
    ASSERT_EQ(KeepBeforeImport(store, place, record, BankKind::Sfx, L"GENRL", Stamp).refusal, L"");
    const auto files = FilesToPutBack(record, BankKind::Sfx);
    // The table comes last although the keep of FEET had already recorded it before GENRL, and it
    // is listed once although both banks share it.
    EXPECT_EQ(files, (std::vector<std::wstring>{L"audio\\SFX\\FEET", L"audio\\SFX\\GENRL",
                                                L"audio\\CONFIG\\BankLkup.dat"}));
}

} // namespace
} // namespace kvb::test
