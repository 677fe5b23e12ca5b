// The host services against the real Win32 API, on temporary folders.
#include "host/CodePage.h"
#include "host/Handles.h"
#include "host/Win32Host.h"
#include "settings/Settings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Shortcut.h"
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

// Gives an empty text when the system call fails, as for a path that is not there, so comparing
// the result with a real path then fails the test.
std::wstring LongPathOf(const std::wstring& path) {
    wchar_t buffer[MAX_PATH];
    const DWORD length = ::GetLongPathNameW(path.c_str(), buffer, MAX_PATH);
    return length ? std::wstring(buffer, length) : std::wstring();
}

// The system picks the short names, so the test does not spell them out: it turns each result back
// into its long form and compares that with the folder it made.
TEST(ShortPathOnWindows, ExistingFoldersGiveTheirShortForm) {
    Win32Host host;
    TempFolder temp;
    const std::wstring plain = Wide(temp.MakeFolder("plain"));
    const std::wstring spaced = Wide(temp.MakeFolder("My Sound Mods"));

    const std::wstring shortPlain = ShortPath(host, plain);
    EXPECT_FALSE(shortPlain.empty());
    EXPECT_EQ(LongPathOf(shortPlain), plain);

    const std::wstring shortSpaced = ShortPath(host, spaced);
    // This needs a volume that keeps short names, since a folder with spaces in its name has no
    // other form without them.
    EXPECT_EQ(shortSpaced.find(L' '), std::wstring::npos) << Utf8(shortSpaced);
    EXPECT_EQ(LongPathOf(shortSpaced), spaced);

    // The host keeps a trailing backslash of the input.
    const std::wstring withSeparator = ShortPath(host, spaced + L"\\");
    // Stops here on an empty text, because back() on one is undefined.
    ASSERT_FALSE(withSeparator.empty());
    EXPECT_EQ(withSeparator.back(), L'\\');
}

TEST(ShortPathOnWindows, MissingEmptyAndRoot) {
    Win32Host host;
    TempFolder temp;
    // A missing folder gives an empty text, not the input back, so a caller can tell that nothing
    // was found. The root below has nothing to shorten and keeps its backslash.
    EXPECT_EQ(ShortPath(host, Wide(temp / "not here")), L"");
    EXPECT_EQ(ShortPath(host, L""), L"");
    EXPECT_EQ(ShortPath(host, L"C:\\"), L"C:\\");
}

TEST(ShortPathOnWindows, ANameOutsideTheCodePageGetsAShortFormThatFits) {
    Win32Host host;
    TempFolder temp;
    const std::wstring folder = Wide(temp.Path()) + FromUtf8("\\\xC5\x81ukasz \xE4\xB8\xAD");
    // Made through the wide call, because the TempFolder helpers take narrow paths and this name
    // has no exact form in the code page.
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    // Without this the test would prove nothing: a name that fits needs no short form to stand in
    // for it.
    EXPECT_FALSE(FitsCodePage(folder));
    const ShortForm form = ShortFormOf(host, folder);
    ASSERT_FALSE(form.path.empty());
    ASSERT_TRUE(form.fits) << Utf8(form.path);
    EXPECT_EQ(LongPathOf(form.path), folder);
    // For a path that does not fit, the fitting form is the short one found above.
    EXPECT_EQ(FittingFormOf(host, folder), form.path);
}

TEST(CodePageOnWindows, OnlyAnExactWayBackFits) {
    ASSERT_EQ(::GetACP(), 1252u) << "the cases below are those of the Western code page";
    struct Case {
        const char* what;
        std::string utf8;
        // None where ToBytes must refuse the text because the code page has no exact place for one
        // of its letters.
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
        // Two optionals are compared, so the "empty" case wants a text that is there and has no
        // letters; none would fail it.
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
    // False says that this call made no folder, not that there is none. A caller that just needs
    // the folder to be there has to ask FolderExists as well.
    EXPECT_FALSE(host.MakeFolder(Wide(temp / "new")));        // exists already
    EXPECT_FALSE(host.MakeFolder(Wide(temp / "no\\parent"))); // one level only
    // The refused call must not leave the parent behind either.
    EXPECT_FALSE(host.FolderExists(Wide(temp / "no")));
}

TEST(ExecutableOnWindows, PathIsLongAndNamesThisProgram) {
    Win32Host host;
    const std::wstring path = host.ExecutablePath();
    // A short path would come out longer here and fail. An empty path would pass, as its long form
    // is empty too, but the next check catches it.
    EXPECT_EQ(path, LongPathOf(path));
    EXPECT_NE(UpString(path).find(L"KVB_WIN_TESTS.EXE"), std::wstring::npos) << Utf8(path);
}

TEST(ProcessesOnWindows, SnapshotFindsAChildProcess) {
    Win32Host host;
    // The path is quoted because the fixtures folder may have spaces in its name. The variable
    // asks for 20 seconds of sleep, so that the child is still there when the list is read.
    ChildProcess child(std::string("\"") + KVB_FIXTURES_DIR "\\dunq_sfx.exe\"",
                       "KVB_FIXTURE_SLEEP_MS=20000");
    ASSERT_NE(child.Id(), 0u);

    const auto processes = host.Processes();
    // Looked up by its id, not its name, since another copy of the same program may be running.
    const auto found = std::find_if(processes.begin(), processes.end(),
                                    [&](const ProcessEntry& e) { return e.id == child.Id(); });
    ASSERT_NE(found, processes.end());
    // The entry may hold a bare name or a whole path. In "C:\KVB\DUNQ_SFX.EXE" the last separator
    // is at 6, so the name starts at 7; with no separator, npos + 1 wraps to 0 and the whole text
    // is kept.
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
    // Storing an empty text keeps the key with nothing after the equals sign; it does not remove
    // the line.
    settings.Store("dossexportimport", L""); // rewritten in its own line
    EXPECT_EQ(ReadWholeFile(path),
              "[config]\r\ndossexportimport=\r\noption=extract\r\nmethod=sfx\r\n");

    EXPECT_EQ(settings.Read("option", L"none"), L"extract");
    // A key that is not in the file gives the fallback, while the next one is there with an empty
    // value and gives that. Mixing the two up would bring back a default the user had cleared.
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
    // ReadWholeFile takes a narrow path, so the file is reached through the folder's short form.
    // If that did not fit the code page, value() would throw and the test would fail.
    const std::string shortFolder =
        code_page::ToBytes(ShortFormOf(host, folder).path, code_page::Ansi()).value();
    // The e-acute is the single byte E9 here, which shows that the file holds ANSI text and
    // neither UTF-8 nor UTF-16.
    EXPECT_EQ(ReadWholeFile(shortFolder + "\\config.ini"), "[config]\r\ndossier=C:\\Jos\xE9\r\n");
}

TEST(FilesOnWindows, TheWriteProbeOpensWithoutChangingAndCreatesWhatIsMissing) {
    Win32Host host;
    TempFolder temp;
    temp.WriteFile("config.ini", "[config]\r\noption=import\r\n");
    EXPECT_EQ(host.OpenForWriting(Wide(temp / "config.ini")), WriteAccess::Granted);
    EXPECT_EQ(ReadWholeFile(temp / "config.ini"), "[config]\r\noption=import\r\n");

    // Probing has a side effect: a missing file is created and stays behind, empty. This is why
    // Settings::ConfigPath must not probe beside the program when the settings are already in
    // AppData.
    EXPECT_EQ(host.OpenForWriting(Wide(temp / "new.ini")), WriteAccess::Granted);
    EXPECT_TRUE(host.FileExists(Wide(temp / "new.ini")));
    EXPECT_EQ(ReadWholeFile(temp / "new.ini"), "");

    // Refused and not InUse matters, because ConfigPath sleeps and asks again after InUse, and
    // waiting does not bring a missing folder.
    EXPECT_EQ(host.OpenForWriting(Wide(temp / "missing folder\\config.ini")), WriteAccess::Refused);
}

// An editor or a scanner holding the file open is told apart from a file that refuses writes.
TEST(FilesOnWindows, TheWriteProbeTellsAFileInUseFromOneThatRefuses) {
    Win32Host host;
    TempFolder temp;
    temp.WriteFile("config.ini", "[config]\r\n");
    const std::wstring path = Wide(temp / "config.ini");
    {
        // Share mode 0 turns away other opens for as long as this handle lives, though it just
        // reads. The block closes it before the probe below, which must then succeed.
        const FileHandle held(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        EXPECT_EQ(host.OpenForWriting(path), WriteAccess::InUse);
    }
    EXPECT_EQ(host.OpenForWriting(path), WriteAccess::Granted);
}

TEST(FilesOnWindows, ACheckedCopyGivesTheExactBytesOrLeavesTheTargetAsItWas) {
    Win32Host host;
    TempFolder temp;
    // More than one piece of the copy, with every byte value in it.
    std::string bytes;
    // 3 MiB / 256 + 1 is 12289 rounds of 256 bytes, so the file is 3 MiB and 256 bytes long and
    // does not end on a whole mebibyte.
    for (int i = 0; i < (3 << 20) / 256 + 1; ++i) {
        for (int b = 0; b < 256; ++b) {
            bytes += static_cast<char>(b);
        }
    }
    temp.WriteFile("bank", bytes);
    const std::wstring source = Wide(temp / "bank");
    const std::wstring kept = Wide(temp / "originals\\audio\\SFX\\bank");

    FileStore& store = host.Files();
    const FileFacts made = store.WriteCopy(source, kept);
    ASSERT_EQ(made.state, FileState::Present) << Utf8(made.error);
    EXPECT_EQ(ReadWholeFile(Utf8(kept)), bytes) << "into folders it made";
    EXPECT_EQ(made.size, bytes.size());
    // Digest reads the finished copy again, so this compares what lies on the disk with what was
    // hashed on the way there.
    const FileFacts digest = store.Digest(kept);
    EXPECT_EQ(digest.hash, made.hash) << "the hash taken while copying is the file's";
    EXPECT_EQ(digest.size, bytes.size());
    // Compare answers with a text that is empty when the files are the same and says something
    // when they differ.
    EXPECT_EQ(store.Compare(source, kept), L"");

    // Same length, different last byte: the size alone cannot tell these two apart. The comparison
    // with the large file below covers different lengths.
    temp.WriteFile("abc", "abc");
    temp.WriteFile("abd", "abd");
    EXPECT_NE(store.Digest(Wide(temp / "abc")).hash, store.Digest(Wide(temp / "abd")).hash);
    EXPECT_NE(store.Compare(Wide(temp / "abc"), Wide(temp / "abd")), L"");
    EXPECT_NE(store.Compare(Wide(temp / "abc"), source), L"");

    // The last argument says whether an existing target may be replaced. The refused rename must
    // leave its source in place too, as the next rename moves the same file.
    const FileOutcome kept2 = store.Rename(Wide(temp / "abc"), kept, false);
    EXPECT_FALSE(kept2.done);
    EXPECT_TRUE(kept2.existed) << "a keep never replaces a file";
    EXPECT_EQ(ReadWholeFile(Utf8(kept)), bytes);
    EXPECT_TRUE(store.Rename(Wide(temp / "abc"), kept, true).done);
    EXPECT_EQ(ReadWholeFile(Utf8(kept)), "abc");
    EXPECT_EQ(store.Look(Wide(temp / "abc")).state, FileState::Missing);

    // A copy cannot do without its source, so a missing one is Failed with an error text, whereas
    // Digest, Look and ReadText answer Missing for a file that is not there.
    const FileFacts missing = store.WriteCopy(Wide(temp / "gone"), kept + L".kvb-partial");
    EXPECT_EQ(missing.state, FileState::Failed);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_EQ(store.Digest(Wide(temp / "gone")).state, FileState::Missing);
    EXPECT_EQ(store.Look(Wide(temp.Path())).state, FileState::Failed) << "a folder is no file";
    // Removing a file that is already gone counts as done, so a clean-up can be run twice.
    EXPECT_TRUE(store.Remove(Wide(temp / "gone")).done);

    EXPECT_TRUE(store.WriteText(Wide(temp / "new\\record.txt"), "line\r\n").done);
    EXPECT_EQ(store.ReadText(Wide(temp / "new\\record.txt")).bytes, "line\r\n");
    EXPECT_EQ(store.ReadText(Wide(temp / "none")).state, FileState::Missing);
    // FreeSpace may give no answer; value_or turns that into 0, which fails the check.
    EXPECT_GT(store.FreeSpace(Wide(temp.Path())).value_or(0), 0u);
}

// Shortcuts as the shell saves them, resolved without a window: what they point at while it
// is there, nothing otherwise, and the shortcut itself never rewritten.
TEST(ShortcutsOnWindows, LeadToTheirTargetWhileItIsThere) {
    Win32Host host;
    TempFolder temp;
    // A name outside the code page, as shortcuts name their targets wide.
    const std::wstring folder = Wide(temp.MakeFolder("ZRK Velmora")) + L"\\\u0141\u00F3d\u017A";
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring file = folder + L"\\readme.txt";
    // The temporary handle is closed at the end of this statement. Held longer, its share mode 0
    // would get in the way of the deletion further down.
    ASSERT_TRUE(FileHandle(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr)));
    const std::wstring toFolder = Wide(temp / "To the game.lnk");
    // The extension is in capitals here, so the lookup must not depend on its case.
    const std::wstring toFile = Wide(temp / "To the readme.LNK");
    ASSERT_TRUE(test::MakeShortcut(toFolder, folder));
    ASSERT_TRUE(test::MakeShortcut(toFile, file));
    EXPECT_EQ(host.ShortcutTarget(toFolder), folder);
    EXPECT_EQ(host.ShortcutTarget(toFile), file);

    ASSERT_TRUE(::DeleteFileW(file.c_str()));
    // The bytes are taken before the lookup, because the shell can save changes to a shortcut
    // while it searches for a lost target. The comparison after the lookup would show that.
    const std::string saved = ReadWholeFile(temp / "To the readme.LNK");
    EXPECT_EQ(host.ShortcutTarget(toFile), std::nullopt);
    EXPECT_EQ(ReadWholeFile(temp / "To the readme.LNK"), saved);

    // The name alone makes no shortcut: a file with other contents gives no target, just as a
    // missing one does.
    temp.WriteFile("Not a shortcut.lnk", "plain text");
    EXPECT_EQ(host.ShortcutTarget(Wide(temp / "Not a shortcut.lnk")), std::nullopt);
    EXPECT_EQ(host.ShortcutTarget(Wide(temp / "Missing.lnk")), std::nullopt);
}

} // namespace
} // namespace kvb
