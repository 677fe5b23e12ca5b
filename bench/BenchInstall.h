#pragma once
// A fresh install as a user has it after choosing a game folder, a work folder, extract and
// sfx, so KVB.exe comes up at step 5; beside it the two toolkit stand-ins and the reference
// program.
#include "tests/e2e/driver/Install.h"

namespace kvb::bench {

// The stand-in that extracting sfx runs sleeps `toolSleepMs` before it exits with 0.
e2e::Install LayOutInstall(unsigned long toolSleepMs);

} // namespace kvb::bench
