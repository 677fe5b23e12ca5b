// Under Windows' "Use Unicode UTF-8 for worldwide language support", where the ANSI code page
// is 65001 (this test program asks for it in its manifest): every letter fits, so a folder
// reaches the toolkit, the clipboard and config.ini as the UTF-8 bytes of its whole name, and
// key presses arrive whole.
#include "gui/Application.h"
#include "gui/ListBox.h"
#include "host/CodePage.h"
#include "mainform/TFrmMain.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/ShellInput.h"
#include "tests/forms/WindowsPathsHost.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextConversion.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace kvb::test {
namespace {

std::string Utf8Bytes(const std::wstring& text) {
    return code_page::ToBytes(text, code_page::Utf8).value();
}

class KeySample : public gui::Form {
public:
    KeySample()
        : gui::Form("FrmKeys", "Keys", {160, 100}),
          list(Add<gui::ListBox>(*this, "List", gui::Rect{8, 8, 140, 80}, 0, 13)) {
        list.SetVisible(true);
        list.OnKeyPress = [this](wchar_t& key) { keys += key; };
    }
    gui::ListBox& list;
    std::wstring keys;
};

using KeysUnderUtf8 = SampleFormTest<KeySample>;

TEST_F(KeysUnderUtf8, AListsKeyPressesArriveWhole) {
    ASSERT_EQ(::GetACP(), code_page::Utf8);
    FocusOn(form->list);
    TypeWide(form->list, L"q\u00E9\u0141\u8868");
    EXPECT_EQ(form->keys, L"q\u00E9\u0141\u8868");
}

class ChainUnderUtf8 : public ::testing::Test {
protected:
    void TearDown() override { gui::Application::Instance().DestroyForms(); }

    TempFolder install{"kvb-install"};
    WindowsPathsHost host;
};

TEST_F(ChainUnderUtf8, FoldersInAnyScriptReachTheToolkitTheClipboardAndTheFileWhole) {
    ASSERT_EQ(::GetACP(), code_page::Utf8);
    // Ending in a letter whose second byte in code page 932 is the backslash's, one with a space.
    const std::wstring game = L"D:\\\u4F5C\u696D\\\u767A\u8868";
    const std::wstring work = L"D:\\My \u8868 \u0141ukasz";
    host.AddFolder(L"D:\\\u4F5C\u696D");
    host.AddFolder(game);
    host.AddFolder(work);
    host.executablePath = Wide(install / "KVB.exe");
    TFrmMain& form = gui::Application::Instance().CreateForm<TFrmMain>(host);
    ShowActive(form);

    FocusOn(form.TxtDossZRK);
    TypeWide(form.TxtDossZRK, game + L"\\");
    Click(form.OptEXTRACT);
    host.pickerAnswers.push_back(work);
    Click(form.CmdParcour2);
    Click(form.OptSFX);
    ClickListItem(form.LstFiles, 1);
    Click(form.CmdStart);
    Click(form.CmdDebug);

    const std::wstring tool = ShortFormOf(host, Wide(install.Path())).path + L"\\dunq_sfx.exe";
    const std::wstring paths = L"-e " + game + L"\\audio\\SFX\\GENRL \"" + work + L"\\SFX\" " +
                               game + L"\\audio\\CONFIG\\BankLkup.dat";
    ASSERT_EQ(host.launches.size(), 1u);
    EXPECT_EQ(host.launches[0].program, Utf8Bytes(tool));
    EXPECT_EQ(host.launches[0].arguments,
              Utf8Bytes(L" -e " + game + L"\\audio\\SFX\\GENRL \"" + work + L"\\SFX\" " + game +
                        L"\\\\audio\\CONFIG\\BankLkup.dat"));
    EXPECT_EQ(host.ClipboardText(), Utf8Bytes(tool + L" " + paths));
    const std::string config = ReadWholeFile(install / "config.ini");
    EXPECT_NE(config.find("\r\ndossier=" + Utf8Bytes(game + L"\\") + "\r\n"), std::string::npos)
        << config;
    EXPECT_NE(config.find("\r\ndossexportimport=" + Utf8Bytes(work) + "\r\n"), std::string::npos)
        << config;
}

} // namespace
} // namespace kvb::test
