// Files planted beside KVB.exe under a system name, as a download or another user of a shared
// folder might leave them: none runs inside KVB, nor as its command prompt.
#include "tests/e2e/KvbSession.h"
#include "tests/fixtures/PlantMarker.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace kvb::e2e {
namespace {

using fixtures::AsImport;
using fixtures::AsLoaded;
using fixtures::ProgramFolderFirst;
using fixtures::SystemFolderOnly;

bool UnderWine() {
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Wine looks for a DLL of its own in its system folder first, whatever the program's folder
// holds, unless the environment the test started with (tests/e2e/CMakeLists.txt) tells it to
// look for that DLL as Windows does, the program's folder first ("winmm,version=n,b").
bool SearchedAsOnWindows(const std::string& dllName) {
    char overrides[4096] = {};
    const DWORD length = ::GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides,
                                                   static_cast<DWORD>(std::size(overrides)));
    if (length == 0 || length >= std::size(overrides)) {
        return false;
    }
    const std::string module = dllName.substr(0, dllName.rfind('.'));
    std::istringstream entries(overrides);
    for (std::string entry; std::getline(entries, entry, ';');) {
        const size_t equals = entry.find('=');
        if (equals == std::string::npos || entry.compare(equals, std::string::npos, "=n,b") != 0) {
            continue;
        }
        std::istringstream names(entry.substr(0, equals));
        for (std::string name; std::getline(names, name, ',');) {
            if (name == module) {
                return true;
            }
        }
    }
    return false;
}

// The marker's lines: one for each time the plant ran.
std::vector<std::string> MarkerLines(const std::string& plantPath) {
    std::vector<std::string> lines;
    std::istringstream marker(ReadFile(plantPath + ".ran").value_or(""));
    for (std::string line; std::getline(marker, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Paths in lower case: the file system ignores it, and a program named "CMD" may run as
// CMD.exe.
std::string Lower(std::string path) {
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return path;
}

std::string SystemFolderFile(const std::string& name) {
    char folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    return length && length < MAX_PATH ? Lower(std::string(folder, length) + "\\" + name)
                                       : std::string();
}

// Where the modules of that name that the process has loaded come from.
std::vector<std::string> ModulePaths(DWORD processId, const std::string& name) {
    std::vector<std::string> paths;
    const FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    MODULEENTRY32 module{};
    module.dwSize = sizeof(module);
    for (BOOL more = snapshot && ::Module32First(snapshot.Get(), &module); more;
         more = ::Module32Next(snapshot.Get(), &module)) {
        if (Lower(module.szModule) == Lower(name)) {
            paths.push_back(Lower(module.szExePath));
        }
    }
    return paths;
}

std::string ImagePath(DWORD processId) {
    const KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    char path[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    return process && ::QueryFullProcessImageNameA(process.Get(), 0, path, &length)
               ? Lower(std::string(path, length))
               : std::string();
}

// The image paths of the processes named cmd.exe that KVB started.
std::vector<std::string> CommandPromptsOf(const Process& kvb) {
    std::vector<std::string> paths;
    for (const DWORD id : FindDescendants(IdentityOf(kvb.Id()), "cmd.exe")) {
        paths.push_back(ImagePath(id));
    }
    return paths;
}

class PlantedFiles : public KvbTest {
protected:
    std::string Plant(const std::string& name) {
        install.CopyIn(KVB_PLANTS_DIR "\\" + name, name);
        return install.FilePath(name);
    }

    // What loads DLLs in KVB after the start: the About box with its pictures, the folder
    // picker, and Debug with its clipboard and command prompt.
    void UseEverything() {
        ASSERT_TRUE(ClickControl("CmdAbout"));
        HWND about = WaitForWindow(kvb->Id(), "FrmAbout");
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(CloseForm(about));
        ASSERT_TRUE(WaitUntil([&] { return IsEnabled(main); }));

        ASSERT_TRUE(ClickControl("CmdParcour"));
        auto picker = WaitForMessageBox(kvb->Id(), "");
        ASSERT_TRUE(picker) << "no folder picker";
        ASSERT_TRUE(Answer(*picker, IDCANCEL));

        ASSERT_NO_FATAL_FAILURE(PressDebug());
    }

    // Waits until the command prompt runs.
    void PressDebug() {
        ASSERT_TRUE(ClickControl("CmdDebug"));
        EXPECT_TRUE(NextMessage());
        EXPECT_TRUE(WaitUntil([&] { return !CommandPromptsOf(*kvb).empty(); }))
            << "no command prompt opened";
    }
};

TEST_F(PlantedFiles, TheSplashTimesItsHoldWithTheSystemsWinmm) {
    Plant("winmm.dll");
    ASSERT_TRUE(Start());
    EXPECT_EQ(ModulePaths(kvb->Id(), "winmm.dll"),
              std::vector<std::string>{SystemFolderFile("winmm.dll")});
}

// How a plant ran, as its marker says after the process: "import\tprogram folder first".
std::string Ran(const char* how, const char* searchOrder) {
    return std::string(how) + "\t" + searchOrder;
}

struct PlantedDll {
    const char* name;
    // How it runs in KVB under Wine all the same, which loads some DLLs on its own behalf
    // where no program can stop it: Wine's user32 imports version.dll, so the loader takes
    // the one beside the program as the process starts, before any of KVB's code; Wine's
    // common controls load uxtheme.dll as they start, and again when KVB first uses them,
    // through a delayed import that searches the program's folder first whatever KVB set.
    // On Windows it never runs.
    std::vector<std::string> underWine;
};

std::ostream& operator<<(std::ostream& out, const PlantedDll& dll) {
    return out << dll.name;
}

class PlantedDlls : public PlantedFiles, public testing::WithParamInterface<PlantedDll> {};

TEST_P(PlantedDlls, NeverRunInsideKvb) {
    const PlantedDll& dll = GetParam();
    if (UnderWine()) {
        ASSERT_TRUE(SearchedAsOnWindows(dll.name)) << "Wine would never look beside KVB.exe";
    }
    const std::string plant = Plant(dll.name);
    ASSERT_TRUE(Start());
    ASSERT_NO_FATAL_FAILURE(UseEverything());
    ASSERT_TRUE(Quit());

    std::vector<std::string> expected;
    if (UnderWine()) {
        for (const std::string& how : dll.underWine) {
            expected.push_back(install.FilePath("KVB.exe") + "\t" + how);
        }
    }
    EXPECT_EQ(MarkerLines(plant), expected);
}

INSTANTIATE_TEST_SUITE_P(UnderSystemNames, PlantedDlls,
                         testing::Values(PlantedDll{"winmm.dll", {}},
                                         PlantedDll{"version.dll",
                                                    {Ran(AsImport, ProgramFolderFirst)}},
                                         PlantedDll{"uxtheme.dll",
                                                    {Ran(AsLoaded, ProgramFolderFirst),
                                                     Ran(AsLoaded, SystemFolderOnly)}},
                                         PlantedDll{"dwmapi.dll", {}}, PlantedDll{"oleacc.dll", {}},
                                         PlantedDll{"windowscodecs.dll", {}}),
                         [](const testing::TestParamInfo<PlantedDll>& info) {
                             const std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

using PlantedPrograms = PlantedFiles;

TEST_F(PlantedPrograms, DebugRunsTheSystemsCommandPrompt) {
    // KVB's current folder is its own, as when it is opened from Explorer. Under Wine the
    // shell looks only for a program (.exe) there; Windows tries CMD.bat too.
    const std::string program = Plant("CMD.exe");
    install.MakeFile("CMD.bat", "@echo ran>\"%~dp0CMD.bat.ran\"\r\n");
    ASSERT_TRUE(Start());
    ASSERT_NO_FATAL_FAILURE(PressDebug());
    EXPECT_EQ(CommandPromptsOf(*kvb), std::vector<std::string>{SystemFolderFile("cmd.exe")});
    ASSERT_TRUE(Quit());
    EXPECT_EQ(MarkerLines(program), std::vector<std::string>{});
    EXPECT_EQ(MarkerLines(install.FilePath("CMD.bat")), std::vector<std::string>{});
}

} // namespace
} // namespace kvb::e2e
