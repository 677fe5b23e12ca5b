// kvb_wait_window <form name> <timeout ms>: exits 0 once a visible top-level window of that
// name shows in any process, 1 when none came in time.
#include "tests/e2e/driver/KvbDriver.h"

#include <tlhelp32.h>

#include <cstdlib>
#include <string>

namespace {

bool AnyProcessShows(const std::string& form) {
    kvb::FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32First(snapshot.Get(), &entry); more;
         more = ::Process32Next(snapshot.Get(), &entry)) {
        if (kvb::e2e::WaitForWindow(entry.th32ProcessID, form, 0)) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const std::string form = argv[1];
    const auto timeout = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    return kvb::e2e::WaitUntil([&] { return AnyProcessShows(form); }, timeout, 100) ? 0 : 1;
}
