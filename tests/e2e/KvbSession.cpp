#include "tests/e2e/KvbSession.h"

#include <windows.h>

namespace kvb::e2e {

void KvbTest::TearDown() {
    if (kvb) {
        // A command prompt the debug button opened goes with the test, its console host too.
        KillDescendants(kvb->Id());
        kvb->Kill();
    }
}

void KvbTest::AddToolkit() {
    install.CopyIn(KVB_FIXTURES_DIR "\\dunq_sfx.exe", "dunq_sfx.exe");
    install.CopyIn(KVB_FIXTURES_DIR "\\dunq_stream.exe", "dunq_stream.exe");
}

bool KvbTest::Start() {
    if (!ReadFile(install.FilePath("KVB.exe"))) {
        install.CopyIn(KVB_EXE, "KVB.exe");
    }
    kvb.emplace(Process::Start(install.FilePath("KVB.exe")));
    main = WaitForWindow(kvb->Id(), "FrmMain", 20000);
    return main != nullptr;
}

bool KvbTest::Quit() {
    return ClickControl("CmdQuit") && kvb->WaitForExit();
}

HWND KvbTest::Control(const std::string& name) const {
    HWND control = main ? FindControl(main, name) : nullptr;
    EXPECT_NE(control, nullptr) << name;
    return control;
}

std::optional<std::string> KvbTest::NextMessage(unsigned timeoutMs) {
    auto box = WaitForMessageBox(kvb->Id(), "KVB (Gui For DUNQ)", timeoutMs);
    if (!box) {
        return std::nullopt;
    }
    EXPECT_TRUE(Answer(*box));
    return box->text;
}

std::string KvbTest::ShortForm(const std::string& path) {
    char buffer[MAX_PATH] = {};
    const DWORD length = ::GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
    return length && length < MAX_PATH ? std::string(buffer, length) : std::string();
}

} // namespace kvb::e2e
