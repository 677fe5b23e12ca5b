/*
 * Writes a sample record as text, parses it back and compares field by field, then damages that
 * text in one place per case and expects the parser to refuse it. Both tests start from the same
 * sample, so each search text in the damage table has to occur in what FormatRecord makes of it. A
 * change to the sample or to the layout of the lines must be followed in that table.
 */
#include "originals/Record.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kvb {
namespace {

const std::string HashA(32, 'a');
// The leading zeros must survive the round trip: a hash read as a number would lose them.
const std::string HashB = std::string(31, '0') + "f";

Record Sample() {
    Record record;
    record.game = L"D:\\Jeux\\ZRK Velmora \u00e9\u4e2d"; // letters of no one code page
    // One entry has the optional last value and one has none, so both forms of a line are written.
    // The size 0 must read back as a size, not as a missing one.
    record.files = {{L"audio\\SFX\\FEET", BankKind::Sfx, {12, HashA}, Bytes{15, HashB}},
                    {L"audio\\CONFIG\\TrakLkup.dat", BankKind::Stream, {0, HashB}, std::nullopt}};
    record.puttingBack = {L"audio\\SFX\\FEET"};
    return record;
}

TEST(OriginalsRecord, ReadsBackWhatItWrote) {
    const Record written = Sample();
    const std::string text = FormatRecord(written);
    const auto read = ParseRecord(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(read->game, written.game);
    ASSERT_EQ(read->files.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read->files[i].path, written.files[i].path);
        EXPECT_EQ(read->files[i].kind, written.files[i].kind);
        EXPECT_EQ(read->files[i].original, written.files[i].original);
        EXPECT_EQ(read->files[i].left, written.files[i].left);
    }
    EXPECT_EQ(read->puttingBack, written.puttingBack);
    // A user reads it: one line a file, the kind by name, no run yet as "-".
    EXPECT_NE(
        text.find("\r\nfile\tSFX\t12\t" + HashA + "\t15\t" + HashB + "\taudio\\SFX\\FEET\r\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("\tSTREAM\t0\t" + HashB + "\t-\t-\taudio\\CONFIG\\TrakLkup.dat\r\n"),
              std::string::npos)
        << text;
}

// Each change to a good record that makes it one KVB did not write: it is then refused,
// never half read.
struct DamageCase {
    const char* name;
    std::string from;
    std::string to;
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

// The first place where the search text occurs is replaced. HalfALeftEntry hits the second file's
// line, which then has a hash but still "-" for the size.
const DamageCase DamageCases[] = {
    {"CutShort", "\r\nputting back\taudio\\SFX\\FEET\r\n", "\r\nputting back\taudio\\SF"},
    {"AnUnknownKind", "\tSFX\t", "\tSOUND\t"},
    {"AShortHash", "\t" + std::string(32, 'a'), "\t" + std::string(31, 'a')},
    {"AnUpperCaseHash", "\t" + std::string(32, 'a'), "\t" + std::string(32, 'A')},
    {"ASizeThatIsNoNumber", "\t12\t", "\t12x\t"},
    {"HalfALeftEntry", "\t-\t-\t", "\t-\t" + std::string(32, 'a') + "\t"},
    {"NoGameLine", "\r\ngame\t", "\r\nplace\t"},
    {"AnotherHeading", "KVB keeps", "KVB kept"},
};

class DamagedRecord : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecord, IsNoRecord) {
    const DamageCase& c = GetParam();
    std::string text = FormatRecord(Sample());
    const std::size_t at = text.find(c.from);
    // A search text that no longer occurs stops the case here; replace would throw
    // std::out_of_range for npos.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    EXPECT_FALSE(ParseRecord(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedRecord, ::testing::ValuesIn(DamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvb
