/*
 * Checks the install folder on the real disk: distinct empty folders, exact contents, the
 * exception for a missing source, and removal by whichever object owns the tree last. Files are
 * written through Install and read back with ReadFile, so a wrong path or a changed byte shows.
 */
#include "tests/e2e/driver/KvbDriver.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kvb::e2e {
namespace {

bool IsFolder(const std::string& path) {
    return std::filesystem::is_directory(path);
}

TEST(Install, FreshFoldersAreDistinctAndEmpty) {
    const Install first = Install::Fresh();
    const Install second = Install::Fresh();
    EXPECT_NE(first.Path(), second.Path());
    for (const Install* install : {&first, &second}) {
        EXPECT_TRUE(IsFolder(install->Path()));
        EXPECT_TRUE(std::filesystem::is_empty(install->Path())) << install->Path();
    }
}

TEST(Install, FilesAndFoldersLandWhereNamedWithTheirExactBytes) {
    const Install install = Install::Fresh();
    // The explicit length keeps what follows the embedded zero: 24 characters plus the literal's
    // own terminator make 25 bytes.
    const std::string bytes("line one\r\nline two\n\0tail", 25);
    install.MakeFile("audio\\SFX\\bank.bnk", bytes);
    install.MakeFile("config.ini");
    install.MakeFolder("work/streams/music");
    install.CopyIn(install.FilePath("audio\\SFX\\bank.bnk"), "copies\\bank.bnk");

    EXPECT_EQ(ReadFile(install.FilePath("audio\\SFX\\bank.bnk")), bytes);
    EXPECT_EQ(ReadFile(install.FilePath("copies/bank.bnk")), bytes);
    // An empty string means the file exists with no contents; a missing one gives nullopt, as
    // below.
    EXPECT_EQ(ReadFile(install.FilePath("config.ini")), "");
    EXPECT_TRUE(IsFolder(install.FilePath("work\\streams\\music")));
    EXPECT_EQ(ReadFile(install.FilePath("missing.ini")), std::nullopt);
}

TEST(Install, CopyingAMissingFileThrows) {
    const Install install = Install::Fresh();
    EXPECT_THROW(install.CopyIn(install.FilePath("missing.exe"), "KVB.exe"), std::runtime_error);
}

TEST(Install, TheTreeGoesWithTheLastOwner) {
    // Declared outside the block so that the folder can be looked for after its owners have gone.
    std::string path;
    {
        Install install = Install::Fresh();
        install.MakeFile("a\\b\\deep.txt", "x");
        // DeleteFile refuses a read-only file, so the tree can go only if removal clears the
        // attribute first.
        install.MakeFile("readonly.txt", "y");
        ::SetFileAttributesA(install.FilePath("readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
        path = install.Path();

        Install moved = std::move(install);
        Install assigned = Install::Fresh();
        const std::string replaced = assigned.Path();
        assigned = std::move(moved);
        EXPECT_FALSE(IsFolder(replaced)) << "the folder an assignment replaces goes at once";
        EXPECT_TRUE(IsFolder(path)) << "a moved-from install must not remove the tree";
        EXPECT_EQ(assigned.Path(), path);
    }
    EXPECT_FALSE(IsFolder(path));
}

} // namespace
} // namespace kvb::e2e
