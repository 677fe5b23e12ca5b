// The host services against the real Win32 API, on temporary folders.
#include "host/CodePage.h"
#include "host/Win32Host.h"
#include "settings/Settings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextConversion.h"
#include "paths/PathHelpers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

namespace kvb {
namespace {

using test::ChildProcess;
using test::FromUtf8;
using test::ReadWholeFile;
using test::TempFolder;
using test::Utf8;
using test::Wide;

std::wstring LongPathOf(const std::wstring& path) {
    wchar_t buffer[MAX_PATH];
    const DWORD length = ::GetLongPathNameW(path.c_str(), buffer, MAX_PATH);
    return length ? std::wstring(buffer, length) : std::wstring();
}

TEST(ShortPathOnWindows, ExistingFoldersGiveTheirShortForm) {
    Win32Host host;
    TempFolder temp;
    const std::wstring plain = Wide(temp.MakeFolder("plain"));
    const std::wstring spaced = Wide(temp.MakeFolder("My Sound Mods"));

    const std::wstring shortPlain = ShortPath(host, plain);
    EXPECT_FALSE(shortPlain.empty());
    EXPECT_EQ(LongPathOf(shortPlain), plain);

    const std::wstring shortSpaced = ShortPath(host, spaced);
    EXPECT_EQ(shortSpaced.find(L' '), std::wstring::npos) << Utf8(shortSpaced);
    EXPECT_EQ(LongPathOf(shortSpaced), spaced);

    // The host keeps a trailing backslash of the input.
    const std::wstring withSeparator = ShortPath(host, spaced + L"\\");
    ASSERT_FALSE(withSeparator.empty());
    EXPECT_EQ(withSeparator.back(), L'\\');
}

TEST(ShortPathOnWindows, MissingEmptyAndRoot) {
    Win32Host host;
    TempFolder temp;
    EXPECT_EQ(ShortPath(host, Wide(temp / "not here")), L"");
    EXPECT_EQ(ShortPath(host, L""), L"");
    EXPECT_EQ(ShortPath(host, L"C:\\"), L"C:\\");
}

TEST(ShortPathOnWindows, ANameOutsideTheCodePageGetsAShortFormThatFits) {
    Win32Host host;
    TempFolder temp;
    const std::wstring folder = Wide(temp.Path()) + FromUtf8("\\\xC5\x81ukasz \xE4\xB8\xAD");
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    EXPECT_FALSE(FitsCodePage(folder));
    const ShortForm form = ShortFormOf(host, folder);
    ASSERT_FALSE(form.path.empty());
    ASSERT_TRUE(form.fits) << Utf8(form.path);
    EXPECT_EQ(LongPathOf(form.path), folder);
    EXPECT_EQ(FittingFormOf(host, folder), form.path);
}

TEST(CodePageOnWindows, OnlyAnExactWayBackFits) {
    ASSERT_EQ(::GetACP(), 1252u) << "the cases below are those of the Western code page";
    struct Case {
        const char* what;
        std::string utf8;
        std::optional<std::string> ansi;
    };
    const Case cases[] = {
        {"plain ASCII", "C:\\Games\\ZRK Velmora", "C:\\Games\\ZRK Velmora"},
        {"a letter of the code page", "C:\\Jos\xC3\xA9", "C:\\Jos\xE9"},
        {"empty", "", ""},
        // Not the look-alike L: that would name another folder.
        {"L with stroke", "C:\\\xC5\x81ukasz", std::nullopt},
        {"a CJK letter", "C:\\\xE4\xB8\xAD", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::wstring wide = FromUtf8(c.utf8);
        EXPECT_EQ(code_page::ToBytes(wide, code_page::Ansi()), c.ansi) << c.what;
        if (c.ansi) {
            EXPECT_EQ(code_page::ToWide(*c.ansi, code_page::Ansi()), wide) << c.what;
        }
    }
}

TEST(FoldersOnWindows, ExistsAndMakeOneLevel) {
    Win32Host host;
    TempFolder temp;
    temp.WriteFile("a-file", "x");
    EXPECT_TRUE(host.FolderExists(Wide(temp.Path())));
    EXPECT_FALSE(host.FolderExists(Wide(temp / "a-file"))); // a file is no folder
    EXPECT_TRUE(host.FileExists(Wide(temp / "a-file")));
    EXPECT_FALSE(host.FileExists(Wide(temp.Path())));
    EXPECT_FALSE(host.FolderExists(Wide(temp / "missing")));

    EXPECT_TRUE(host.MakeFolder(Wide(temp / "new")));
    EXPECT_TRUE(host.FolderExists(Wide(temp / "new")));
    EXPECT_FALSE(host.MakeFolder(Wide(temp / "new")));        // exists already
    EXPECT_FALSE(host.MakeFolder(Wide(temp / "no\\parent"))); // one level only
    EXPECT_FALSE(host.FolderExists(Wide(temp / "no")));
}

TEST(ExecutableOnWindows, PathIsLongAndNamesThisProgram) {
    Win32Host host;
    const std::wstring path = host.ExecutablePath();
    EXPECT_EQ(path, LongPathOf(path));
    EXPECT_NE(UpString(path).find(L"KVB_WIN_TESTS.EXE"), std::wstring::npos) << Utf8(path);
}

TEST(ProcessesOnWindows, SnapshotFindsAChildProcess) {
    Win32Host host;
    ChildProcess child(std::string("\"") + KVB_FIXTURES_DIR "\\dunq_sfx.exe\"",
                       "KVB_FIXTURE_SLEEP_MS=20000");
    ASSERT_NE(child.Id(), 0u);

    const auto processes = host.Processes();
    const auto found = std::find_if(processes.begin(), processes.end(),
                                    [&](const ProcessEntry& e) { return e.id == child.Id(); });
    ASSERT_NE(found, processes.end());
    EXPECT_EQ(UpString(found->exeFile.substr(found->exeFile.find_last_of(L"\\:") + 1)),
              L"DUNQ_SFX.EXE");
    EXPECT_TRUE(std::any_of(processes.begin(), processes.end(),
                            [](const ProcessEntry& e) { return e.id == ::GetCurrentProcessId(); }));
}

TEST(SettingsFileOnWindows, StoresGiveTheIniLayout) {
    Win32Host host;
    TempFolder temp;
    const std::string path = temp / "config.ini";
    Settings settings(host, Wide(path));

    settings.Store("dossexportimport", L"C:\\TEMP");
    EXPECT_EQ(ReadWholeFile(path), "[config]\r\ndossexportimport=C:\\TEMP\r\n");

    settings.Store("option", L"extract");
    settings.Store("method", L"sfx");
    settings.Store("dossexportimport", L""); // rewritten in its own line
    EXPECT_EQ(ReadWholeFile(path),
              "[config]\r\ndossexportimport=\r\noption=extract\r\nmethod=sfx\r\n");

    EXPECT_EQ(settings.Read("option", L"none"), L"extract");
    EXPECT_EQ(settings.Read("dossier", L"fallback"), L"fallback");
    EXPECT_EQ(settings.Read("dossexportimport", L"C:\\Temp"), L"");
}

TEST(SettingsFileOnWindows, TheFileStaysAnsiTextInAFolderNamedOutsideTheCodePage) {
    Win32Host host;
    TempFolder temp;
    const std::wstring folder = Wide(temp.Path()) + FromUtf8("\\\xC5\x81ukasz");
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    Settings settings(host, folder + L"\\config.ini");
    EXPECT_TRUE(settings.Store("dossier", L"C:\\Jos\u00E9"));
    EXPECT_EQ(settings.Read("dossier", L""), L"C:\\Jos\u00E9");
    // A value the code page cannot hold is not written with '?' in it: the key keeps its value.
    EXPECT_FALSE(settings.Store("dossier", folder));
    EXPECT_EQ(settings.Read("dossier", L""), L"C:\\Jos\u00E9");
    const std::string shortFolder =
        code_page::ToBytes(ShortFormOf(host, folder).path, code_page::Ansi()).value();
    EXPECT_EQ(ReadWholeFile(shortFolder + "\\config.ini"), "[config]\r\ndossier=C:\\Jos\xE9\r\n");
}

TEST(FilesOnWindows, TheWriteProbeOpensWithoutChangingAndCreatesWhatIsMissing) {
    Win32Host host;
    TempFolder temp;
    temp.WriteFile("config.ini", "[config]\r\noption=import\r\n");
    EXPECT_TRUE(host.CanWriteFile(Wide(temp / "config.ini")));
    EXPECT_EQ(ReadWholeFile(temp / "config.ini"), "[config]\r\noption=import\r\n");

    EXPECT_TRUE(host.CanWriteFile(Wide(temp / "new.ini")));
    EXPECT_TRUE(host.FileExists(Wide(temp / "new.ini")));
    EXPECT_EQ(ReadWholeFile(temp / "new.ini"), "");

    EXPECT_FALSE(host.CanWriteFile(Wide(temp / "missing folder\\config.ini")));
}

// The clipboard's Unicode text, read as a console or an editor reads it.
std::optional<std::wstring> ClipboardUnicodeText() {
    if (!::OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

TEST(FilesOnWindows, ACheckedCopyGivesTheExactBytesOrLeavesTheTargetAsItWas) {
    Win32Host host;
    TempFolder temp;
    // More than one piece of the copy, with every byte value in it.
    std::string bytes;
    for (int i = 0; i < (3 << 20) / 256 + 1; ++i) {
        for (int b = 0; b < 256; ++b) {
            bytes += static_cast<char>(b);
        }
    }
    temp.WriteFile("bank", bytes);
    const std::wstring source = Wide(temp / "bank");
    const std::wstring kept = Wide(temp / "originals\\audio\\SFX\\bank");

    const FileCopyResult made = host.CopyFileChecked(source, kept);
    EXPECT_TRUE(made.copied) << made.error;
    EXPECT_EQ(ReadWholeFile(Utf8(kept)), bytes) << "into folders it made";
    EXPECT_FALSE(host.FileExists(kept + L".kvb-partial"));
    EXPECT_EQ(host.FileSize(kept), bytes.size());

    temp.WriteFile("other", "other bytes");
    EXPECT_TRUE(host.CopyFileChecked(Wide(temp / "other"), kept).copied);
    EXPECT_EQ(ReadWholeFile(Utf8(kept)), "other bytes") << "over the file that was there";

    const FileCopyResult missing = host.CopyFileChecked(Wide(temp / "gone"), kept);
    EXPECT_FALSE(missing.copied);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_EQ(ReadWholeFile(Utf8(kept)), "other bytes");
    EXPECT_FALSE(host.FileExists(kept + L".kvb-partial"));

    EXPECT_EQ(host.FilesUnder(Wide(temp / "originals")),
              std::vector<std::wstring>{L"audio\\SFX\\bank"});
    EXPECT_TRUE(host.FilesUnder(Wide(temp / "none")).empty());
    EXPECT_GT(host.FreeSpace(Wide(temp.Path())).value_or(0), 0u);
}

TEST(ClipboardOnWindows, TextRoundTripAnsiAndUnicode) {
    Win32Host host;
    const std::string text = "C:\\KVB\\dunq_sfx.exe -e D:\\GAMES\\ZRKVEL~1\\audio\\SFX\\GENRL";
    ASSERT_TRUE(host.SetClipboardText(nullptr, Wide(text)));
    EXPECT_EQ(host.ClipboardText(), text);
    EXPECT_EQ(ClipboardUnicodeText(), Wide(text));

    // An e-acute of the code page arrives as U+00E9, whatever the keyboard language.
    ASSERT_TRUE(host.SetClipboardText(nullptr, L"C:\\Jos\u00E9\\Mods"));
    EXPECT_EQ(host.ClipboardText(), "C:\\Jos\xE9\\Mods");
    EXPECT_EQ(ClipboardUnicodeText(), L"C:\\Jos\u00E9\\Mods");

    // A letter the code page lacks goes on the clipboard whole, as Unicode text.
    ASSERT_TRUE(host.SetClipboardText(nullptr, L"C:\\\u0141ukasz \u8868\\Mods"));
    EXPECT_EQ(ClipboardUnicodeText(), L"C:\\\u0141ukasz \u8868\\Mods");
}

} // namespace
} // namespace kvb
