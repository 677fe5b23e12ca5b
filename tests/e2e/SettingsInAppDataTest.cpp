// Settings that moved to the user's application-data folder once stay in use there.
#include "tests/e2e/KvbSession.h"

namespace kvb::e2e {
namespace {

// Plants a config in the application-data folder, starts KVB from an install it may write to, and
// checks that the choices are read from and saved to that planted file. The file lies outside the
// install folder, so it is deleted before and after the case; a leftover would decide where the
// next case finds its settings.
class SettingsInAppData : public KvbTest {
protected:
    void SetUp() override { ::DeleteFileA(AppDataConfigPath().c_str()); }
    void TearDown() override {
        // The delete comes after the base teardown, so nothing done there can leave a file behind.
        KvbTest::TearDown();
        ::DeleteFileA(AppDataConfigPath().c_str());
    }
};

// A folder that became writable later must not make the settings vanish.
TEST_F(SettingsInAppData, StayInUseWhenTheFolderBecameWritable) {
    const std::string saved = "[config]\r\noption=extract\r\nmethod=sfx\r\n";
    const std::string appData = AppDataConfigPath();
    ::CreateDirectoryA(appData.substr(0, appData.rfind('\\')).c_str(), nullptr);
    {
        // Share mode 0 shuts other openers out while this handle lives, so the inner block ends it
        // before KVB starts.
        const FileHandle file(::CreateFileA(appData.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(file && ::WriteFile(file.Get(), saved.data(), static_cast<DWORD>(saved.size()),
                                        &written, nullptr));
    }
    ASSERT_TRUE(Start());
    EXPECT_TRUE(IsChecked(Control("OptEXTRACT")));
    EXPECT_TRUE(IsChecked(Control("OptSFX")));
    ASSERT_TRUE(ClickControl("OptSTREAM"));
    ASSERT_TRUE(Quit());
    const std::string config = ReadFile(appData).value_or("");
    // The line breaks on both sides make this match a whole line, not part of a longer value.
    EXPECT_NE(config.find("\r\nmethod=stream\r\n"), std::string::npos) << config;
    EXPECT_FALSE(ReadFile(install.FilePath("config.ini"))) << "nothing beside the program";
}

} // namespace
} // namespace kvb::e2e
