// A few thousand random user events, KVB.exe checked after each. KVB_SOAK_SEED and
// KVB_SOAK_EVENTS choose another run (scripts/soak), which sends every event; without them
// CI's short run, which stops early once its time is up. KVB_SOAK_TRACE=1 prints each event
// as it happens.
#include "tests/e2e/soak/SoakSession.h"

#include <charconv>
#include <chrono>
#include <iostream>

namespace kvb::e2e::soak {
namespace {

constexpr std::uint32_t DefaultSeed = 8;
constexpr unsigned DefaultEvents = 2000;
// An event takes a tenth of a second to half a second, as fast as the machine and Wine are:
// a slower machine sends fewer events rather than run past the test's timeout.
constexpr std::chrono::seconds DefaultBudget{240};

// Nothing when unset; a value that is no number fails the test.
std::optional<std::uint32_t> NumberFromEnvironment(const char* name) {
    char value[32] = {};
    const DWORD length = ::GetEnvironmentVariableA(name, value, std::size(value));
    if (length == 0 || length >= std::size(value)) {
        EXPECT_EQ(length, 0u) << name << " is too long";
        return std::nullopt;
    }
    std::uint32_t number = 0;
    const auto parsed = std::from_chars(value, value + length, number);
    EXPECT_TRUE(parsed.ec == std::errc() && parsed.ptr == value + length)
        << name << " is not a number: " << value;
    return number;
}

using Soak = SoakSession;

TEST_F(Soak, RandomUserEventsLeaveKvbSound) {
    const std::uint32_t seed = NumberFromEnvironment("KVB_SOAK_SEED").value_or(DefaultSeed);
    const std::optional<unsigned> asked = NumberFromEnvironment("KVB_SOAK_EVENTS");
    const unsigned events = asked.value_or(DefaultEvents);
    const auto budget =
        asked ? std::nullopt : std::optional<std::chrono::steady_clock::duration>(DefaultBudget);
    ASSERT_FALSE(HasFailure());
    std::cout << "soak: seed " << seed << ", " << events << " events";
    if (budget) {
        std::cout << " or " << DefaultBudget.count() << " s, whichever ends first";
    }
    std::cout << std::endl;

    const auto start = std::chrono::steady_clock::now();
    Drive(seed, events, budget, NumberFromEnvironment("KVB_SOAK_TRACE").value_or(0) != 0);
    Finish();
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "soak: " << Summary() << "\nsoak: " << seconds << " s" << std::endl;
}

} // namespace
} // namespace kvb::e2e::soak
