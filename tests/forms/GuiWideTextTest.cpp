// Edit fields hold any text: a letter outside the code page typed through the loop or set
// from code is read back whole, while the keys, the events and the dialog keys work as before.
#include "gui/Application.h"
#include "gui/Button.h"
#include "gui/Edit.h"
#include "gui/Form.h"
#include "gui/ListBox.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/ShellInput.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

namespace kvb::test {
namespace {

// What the ANSI API makes of a text (the code page's replacement, or its nearest letter, for
// a letter the code page lacks), and whether the text survives the way there and back.
struct AnsiReading {
    std::string text;
    bool lossy = false;
};

AnsiReading ReadThroughCodePage(const std::wstring& text) {
    char bytes[512] = {};
    const int length =
        ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes,
                              static_cast<int>(std::size(bytes)), nullptr, nullptr);
    wchar_t back[512] = {};
    const int backLength =
        ::MultiByteToWideChar(CP_ACP, 0, bytes, length, back, static_cast<int>(std::size(back)));
    return {std::string(bytes, static_cast<std::size_t>(length)),
            std::wstring(back, static_cast<std::size_t>(backLength)) != text};
}

class WideSample : public gui::Form {
public:
    WideSample()
        : gui::Form("FrmWide", "Wide", {240, 130}),
          field(Add<gui::Edit>(*this, "Field", gui::Rect{8, 8, 220, 21}, 0)),
          other(Add<gui::Edit>(*this, "Other", gui::Rect{8, 36, 220, 21}, 1)),
          list(Add<gui::ListBox>(*this, "List", gui::Rect{8, 64, 100, 56}, 2, 13)),
          go(Add<gui::Button>(*this, "Go", gui::Rect{120, 64, 80, 25}, 3, "Go")) {
        for (gui::Control* control :
             std::initializer_list<gui::Control*>{&field, &other, &list, &go}) {
            control->SetVisible(true);
        }
        field.OnChange = [this] { ++changes; };
        field.OnEnter = [this] { events.push_back("enter"); };
        field.OnExit = [this] { events.push_back("exit"); };
        field.OnKeyPress = [this](wchar_t& key) {
            keys += key;
            if (key == L'#') {
                key = 0;
            } else if (key == L'*') {
                key = L'+';
            }
        };
        list.OnKeyPress = [this](wchar_t& key) { listKeys += key; };
        go.OnClick = [this] { ++clicks; };
    }
    gui::Edit& field;
    gui::Edit& other;
    gui::ListBox& list;
    gui::Button& go;
    int changes = 0;
    int clicks = 0;
    std::vector<std::string> events;
    std::wstring keys;
    std::wstring listKeys;
};

using WideText = SampleFormTest<WideSample>;

struct OutsideCase {
    const char* name;
    const wchar_t* text;
    friend void PrintTo(const OutsideCase& c, std::ostream* out) { *out << c.name; }
};

const OutsideCase OutsideCases[] = {
    {"PolishFolder", L"C:\\Users\\\u0141ukasz\\Mods"},
    {"ChineseFolder", L"D:\\\u6E38\u620F\\\u4E2D\u6587"},
};

class OutsideTheCodePage : public WideText, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideTheCodePage, TypedThroughTheLoopIsReadBackWhole) {
    const std::wstring text = GetParam().text;
    const AnsiReading ansi = ReadThroughCodePage(text);
    ASSERT_TRUE(ansi.lossy) << "the prefix's code page holds every letter of the case";
    FocusOn(form->field);
    TypeWide(form->field, text);
    EXPECT_EQ(form->field.WideText(), text);
    EXPECT_EQ(form->changes, static_cast<int>(text.size()));
    // The ANSI reading shows the code page's replacement: a caller needing the name uses WideText.
    EXPECT_EQ(form->field.Text(), ansi.text);
}

TEST_P(OutsideTheCodePage, SetFromCodeIsReadBackWholeAndChangesOnlyWhenItDiffers) {
    const std::wstring text = GetParam().text;
    form->field.SetText(text);
    EXPECT_EQ(form->field.WideText(), text);
    EXPECT_EQ(form->changes, 1);
    form->field.SetText(text);
    EXPECT_EQ(form->changes, 1);
    EXPECT_EQ(form->field.Text(), ReadThroughCodePage(text).text);

    // Its ANSI reading is another text: setting it replaces the whole one.
    form->field.SetText(form->field.Text());
    EXPECT_EQ(form->changes, 2);
    EXPECT_NE(form->field.WideText(), text);
}

INSTANTIATE_TEST_SUITE_P(Names, OutsideTheCodePage, ::testing::ValuesIn(OutsideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WideText, AnAnsiTextSetAndReadGoesThroughTheCodePageAsBefore) {
    const std::string western = "C:\\Caf\xE9";
    form->field.SetText(western);
    EXPECT_EQ(form->field.Text(), western);
    EXPECT_EQ(form->field.WideText(), L"C:\\Caf\u00E9");
    EXPECT_EQ(form->changes, 1);
    form->field.SetText(L"C:\\Caf\u00E9"); // the same text, wide
    EXPECT_EQ(form->changes, 1);
}

// A typed character and what the field then holds; the key-press event sees the character.
struct KeyCase {
    const char* name;
    wchar_t typed;
    const wchar_t* held;
    friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

const KeyCase KeyCases[] = {
    {"PlainLetter", L'q', L"q"},
    {"SwallowedByTheHandler", L'#', L""},
    {"ChangedByTheHandler", L'*', L"+"},
    {"WesternLetter", L'\u00E9', L"\u00E9"},
    {"EuroSign", L'\u20AC', L"\u20AC"},
    {"LetterOutsideTheCodePage", L'\u0141', L"\u0141"},
    {"JapaneseLetter", L'\u8868', L"\u8868"},
};

class KeyPress : public WideText, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyPress, TheEventSeesTheCharacterWholeAndAKeyLeftAloneGoesOn) {
    FocusOn(form->field);
    TypeWide(form->field, std::wstring(1, GetParam().typed));
    EXPECT_EQ(form->keys, std::wstring(1, GetParam().typed));
    EXPECT_EQ(form->field.WideText(), GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPress, ::testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Under every code page, 65001 too, where a byte for the key was once asked for and refused.
TEST_F(WideText, AListsKeyPressSeesTheCharacterWholeToo) {
    FocusOn(form->list);
    TypeWide(form->list, L"q\u20AC\u0141\u8868");
    EXPECT_EQ(form->listKeys, L"q\u20AC\u0141\u8868");
}

TEST_F(WideText, TabMovesOnWithEnterAndExitAndEnterClicksTheFocusedButton) {
    FocusOn(form->other);
    form->events.clear();
    PressKey(form->other, VK_TAB, true);
    EXPECT_TRUE(form->field.Focused());
    PressKey(form->field, VK_TAB);
    EXPECT_TRUE(form->other.Focused());
    EXPECT_EQ(form->events, (std::vector<std::string>{"enter", "exit"}));

    FocusOn(form->go);
    PressKey(form->go, VK_RETURN);
    EXPECT_EQ(form->clicks, 1);
}

} // namespace
} // namespace kvb::test
