// Flushing a file behind its writes, against the real file system: a flush that fails, on
// the flushing thread or at the end, is answered by Finish, and none hangs.
#include "host/FlushBehind.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace kvb {
namespace {

using test::TempFolder;

struct FlushCase {
    const char* name;
    DWORD access;          // of the handle flushed
    unsigned long written; // bytes counted as written; a stretch wakes the flushing thread
    DWORD expected;        // what Finish answers
};

// A handle without write access cannot be flushed.
const FlushCase FlushCases[] = {
    {"WritableLessThanAStretch", GENERIC_READ | GENERIC_WRITE, 1 << 20, 0},
    {"WritableOverAStretch", GENERIC_READ | GENERIC_WRITE, 200u << 20, 0},
    {"ReadOnlyLessThanAStretch", GENERIC_READ, 1 << 20, ERROR_ACCESS_DENIED},
    {"ReadOnlyOverAStretch", GENERIC_READ, 200u << 20, ERROR_ACCESS_DENIED},
};

class FlushBehindOnWindows : public ::testing::TestWithParam<FlushCase> {};

TEST_P(FlushBehindOnWindows, FinishAnswersWhetherEveryFlushWentThrough) {
    const FlushCase& flush = GetParam();
    TempFolder temp;
    temp.WriteFile("copy", "some bytes");
    const FileHandle file(::CreateFileA((temp / "copy").c_str(), flush.access, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    FlushBehind behind(file.Get());
    // In pieces, as a copy writes them.
    for (unsigned long counted = 0; counted < flush.written; counted += 1 << 20) {
        behind.Written(1 << 20);
    }
    EXPECT_EQ(behind.Finish(), flush.expected);
}

INSTANTIATE_TEST_SUITE_P(Handles, FlushBehindOnWindows, ::testing::ValuesIn(FlushCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvb
