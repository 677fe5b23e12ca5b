#include "tests/e2e/KvbSession.h"

#include <windows.h>
#include <shlobj.h>

#include <limits>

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

bool KvbTest::Start(const std::string& exePath) {
    if (exePath.empty() && !ReadFile(install.FilePath("KVB.exe"))) {
        install.CopyIn(KVB_EXE, "KVB.exe");
    }
    kvb.emplace(Process::Start(exePath.empty() ? install.FilePath("KVB.exe") : exePath));
    // Waited for while KVB runs, with no deadline of its own: a start takes as long as the
    // machine is busy, and a KVB that never shows its window meets the test's time limit.
    WaitUntil(
        [&] {
            main = WaitForWindow(kvb->Id(), "FrmMain", 0);
            return main != nullptr || !kvb->IsRunning();
        },
        std::numeric_limits<unsigned>::max(), 50);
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

std::string KvbTest::AppDataConfigPath() {
    char folder[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) {
        return {};
    }
    return std::string(folder) + "\\KVB\\config.ini";
}

namespace {

using PathFormCall = DWORD(WINAPI*)(LPCWSTR, LPWSTR, DWORD);

// A form of an existing path the system gives, in the ANSI code page exactly; "" when the path
// does not exist or that form does not fit the page.
std::string PathForm(PathFormCall form, const std::wstring& path) {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = form(path.c_str(), buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    char ansi[MAX_PATH * 2] = {};
    BOOL usedDefault = FALSE;
    const int converted = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, buffer, -1, ansi,
                                                sizeof ansi, nullptr, &usedDefault);
    return converted > 0 && !usedDefault ? std::string(ansi) : std::string();
}

std::wstring FromAnsi(const std::string& path) {
    wchar_t wide[MAX_PATH] = {};
    const int converted =
        ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.c_str(), -1, wide, MAX_PATH);
    return converted > 0 ? std::wstring(wide) : std::wstring();
}

} // namespace

std::string KvbTest::ShortForm(const std::string& path) {
    return ShortForm(FromAnsi(path));
}

std::string KvbTest::ShortForm(const std::wstring& path) {
    return PathForm(::GetShortPathNameW, path);
}

std::string KvbTest::LongForm(const std::string& path) {
    return LongForm(FromAnsi(path));
}

std::string KvbTest::LongForm(const std::wstring& path) {
    return PathForm(::GetLongPathNameW, path);
}

} // namespace kvb::e2e
