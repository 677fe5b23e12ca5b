#include "about/TFrmAbout.h"

#include "about/AboutLayout.h"
#include "about/Links.h"
#include "gui/Diagnostics.h"
#include "gui/Screen.h"
#include "host/ProgramVersion.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextConversion.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

namespace kvb {
namespace {

HWND H(const gui::Control& control) {
    return static_cast<HWND>(control.Handle());
}

// Looks through the form's own list of children for the first with that name. A name that is not
// there throws, which GoogleTest reports as a failure of the running test, so callers use the
// reference without a check.
gui::Control& Child(gui::Form& form, const std::string& name) {
    for (gui::Control* child : form.Children()) {
        if (child->Name() == name) {
            return *child;
        }
    }
    throw std::logic_error("No control " + name);
}

// A press and release of the left button on a label or a picture.
void MouseClick(gui::Control& control) {
    ::SendMessageA(H(control), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ::SendMessageA(H(control), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

// Puts the current folder back when the test ends.
class CurrentFolder {
public:
    CurrentFolder() {
        char buffer[MAX_PATH * 2];
        // GetCurrentDirectoryA returns the length without the terminating null, which is the count
        // `assign` needs.
        previous_.assign(buffer,
                         ::GetCurrentDirectoryA(static_cast<DWORD>(std::size(buffer)), buffer));
    }
    ~CurrentFolder() { ::SetCurrentDirectoryA(previous_.c_str()); }
    // The assertion sits in a helper, so when it fails it returns from here only; the calling test
    // is marked failed but runs on.
    void Change(const std::string& folder) { ASSERT_TRUE(::SetCurrentDirectoryA(folder.c_str())); }

private:
    std::string previous_;
};

class AboutBox : public testing::Test {
protected:
    // Loaded is called by hand once the constructor is done. GoogleTest runs SetUp after the
    // fixture's constructor, so the host is reset with the box already built and loaded.
    AboutBox() : about(host) { about.Loaded(); }
    void SetUp() override { test::ResetTestHost(); }
    void TearDown() override {
        // The cursor shape is static state that outlives the box, so it is put back for whichever
        // test runs next.
        gui::Screen::SetCursorShape(gui::Cursor::Default);
        EXPECT_EQ(host.messages, std::vector<std::string>{}) << "errors were reported";
    }

    // Must stay declared before `about`: members are initialised in order of declaration, and the
    // box is constructed from this reference.
    test::RecordingHost& host = test::TestHost();
    TFrmAbout about;
};

TEST_F(AboutBox, IsAFixedWhiteBoxWithACloseBoxOnly) {
    EXPECT_EQ(about.Name(), "FrmAbout");
    EXPECT_EQ(about.Text(), "About KVB (Gui For DUNQ)");
    EXPECT_EQ(about.ClientSize(), (gui::Size{354, 216}));
    const LONG_PTR style = ::GetWindowLongPtrA(H(about), GWL_STYLE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask demands
    // both, where a test for nonzero would accept a plain border.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_NE(::SendMessageA(H(about), WM_GETICON, ICON_SMALL, 0), 0);
    // The white shows through every label and the description.
    const HDC dc = ::GetDC(H(about));
    ::SendMessageA(H(about), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(H(about.Memo1)));
    EXPECT_EQ(::GetBkColor(dc), RGB(255, 255, 255));
    ::ReleaseDC(H(about), dc);
}

TEST_F(AboutBox, ControlsStandWhereTheLayoutPutsThem) {
    const gui::FontSpec standard;
    const gui::FontSpec link{gui::StandardFace, 16, false};
    const gui::FontSpec address{gui::StandardFace, 13, true};
    const struct {
        const char* name;
        gui::Rect bounds;
        std::string text;
        gui::FontSpec font;
    } cases[] = {
        {"Label1", {48, 0, 240, 40}, CreditLine(ProgramVersion()), {gui::StandardFace, 16, true}},
        {"Image1", {8, 48, 57, 57}, "", standard},
        {"Memo1", {72, 48, 209, 57}, "", standard},
        {"Image2", {288, 48, 57, 57}, "", standard},
        {"Label4", {80, 114, 181, 20}, "Boardlyn Post for DUNQ", link},
        {"Label2", {72, 144, 199, 20}, "Original Manual For DUNQ", link},
        {"Label6", {23, 170, 311, 16}, links::ToolkitHome, address},
        {"Label3", {95, 194, 154, 16}, links::MakerSite, address},
    };
    const int dpi = about.CurrentDpi();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gui::Control& control = Child(about, c.name);
        EXPECT_EQ(control.Bounds(), c.bounds);
        // The table holds sizes for 96 dpi, and MulDiv rounds to the nearest whole pixel. At 144
        // dpi a width of 57 gives 85.5 and so 86, and a left of 8 gives 12. Position and size are
        // scaled separately, not the right and bottom edges.
        const auto scaled = [dpi](int value) { return ::MulDiv(value, dpi, 96); };
        EXPECT_EQ(test::LiveRect(control),
                  (gui::Rect{scaled(c.bounds.left), scaled(c.bounds.top), scaled(c.bounds.width),
                             scaled(c.bounds.height)}));
        // The memo's empty text in the table is only a filler; its lines are compared in the
        // description test below.
        if (std::string(c.name) != "Memo1") {
            EXPECT_EQ(control.Text(), c.text);
        }
        EXPECT_EQ(control.Font(), c.font);
        EXPECT_TRUE(control.Visible());
    }
}

TEST_F(AboutBox, DescriptionIsFourLinesKeepingTheirSpaces) {
    const std::vector<std::string> expected = {
        "DUNQ means Velmora Audio Toolkit",
        "and allows you to import / export",
        "Velmora Audio SFX ",
        "and Streams (Radio and Sounds)",
    };
    // An exact comparison: the third line ends in a space, and trimming it would fail here.
    EXPECT_EQ(about.Memo1.Lines(), expected);
    const LONG_PTR style = ::GetWindowLongPtrA(H(about.Memo1), GWL_STYLE);
    EXPECT_NE(style & ES_READONLY, 0);
    // An edit control can get its frame from either of two styles, the plain border or the sunken
    // extended one, so both must be absent.
    EXPECT_EQ(style & WS_BORDER, 0);
    EXPECT_EQ(::GetWindowLongPtrA(H(about.Memo1), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

TEST_F(AboutBox, PicturesAreDecodedTheRightWayUpAndRound) {
    // Takes x and y from the top left, while rows are numbered from the bottom and pixels are
    // three bytes in the order blue, green, red. For y = 14 in a picture 57 high it reads row 42,
    // and x = 14 starts at byte 42.
    const auto pixel = [](const Pixels24& picture, int x, int y) {
        const std::uint8_t* p = picture.Row(picture.height - 1 - y) + x * 3;
        return RGB(p[2], p[1], p[0]);
    };
    for (const gui::Image* image : {&about.Image1, &about.Image2}) {
        SCOPED_TRACE(image->Name());
        EXPECT_EQ(image->Picture().width, 57);
        EXPECT_EQ(image->Picture().height, 57);
    }
    // The left picture's speaker is on the left; its right side is white paper.
    const COLORREF speaker = pixel(about.Image1.Picture(), 10, 28);
    // Columns 10 and 46 mirror each other in a width of 57 (56 - 10 = 46), so a picture flipped
    // left to right fails. Row 28 is the middle one and tells nothing about up and down; the
    // second picture's samples do that.
    EXPECT_LT(GetRValue(speaker), 80);
    EXPECT_GT(GetBValue(speaker), 80);
    EXPECT_GT(GetGValue(pixel(about.Image1.Picture(), 46, 28)), 200);
    // The right picture's cyan highlight is at the upper left only.
    const COLORREF highlight = pixel(about.Image2.Picture(), 14, 14);
    EXPECT_GT(GetGValue(highlight), 90);
    EXPECT_GT(GetBValue(highlight), GetRValue(highlight) + 60);
    // Upside down, the highlight at row 14 would land on row 42, next to this sample, which must
    // be dark. The next sample does the same for left and right.
    EXPECT_LT(GetGValue(pixel(about.Image2.Picture(), 14, 43)), 50);
    EXPECT_LT(GetGValue(pixel(about.Image2.Picture(), 43, 14)), 50);
}

TEST_F(AboutBox, EachWebLinkOpensItsAddressOwnedByTheBox) {
    const struct {
        const char* control;
        const char* address;
    } cases[] = {
        {"Label4", links::ForumTopic},  {"Image1", links::ToolkitHome},
        {"Label6", links::ToolkitHome}, {"Image2", links::MakerSite},
        {"Label3", links::MakerSite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        host.shellCalls.clear();
        MouseClick(Child(about, c.control));
        // Fatal, because the next line indexes the first call.
        ASSERT_EQ(host.shellCalls.size(), 1u);
        const test::ShellCall& call = host.shellCalls[0];
        EXPECT_EQ(call.owner, about.Handle());
        EXPECT_EQ(call.verb, "OPEN");
        EXPECT_EQ(call.file, test::Wide(c.address));
        EXPECT_EQ(call.parameters, "");
        EXPECT_EQ(call.show, ShowCommand::Normal);
    }
}

TEST_F(AboutBox, EnterOrSpaceOnALinkWithTheFocusFollowsIt) {
    const struct {
        const char* control;
        unsigned key;
        std::wstring opened; // the end of what the shell is given; empty: nothing
    } cases[] = {
        {"Label4", VK_RETURN, test::Wide(links::ForumTopic)},
        {"Label2", VK_SPACE, test::Wide(links::ManualFileName)},
        {"Label6", VK_SPACE, test::Wide(links::ToolkitHome)},
        {"Label3", VK_RETURN, test::Wide(links::MakerSite)},
        {"Label3", VK_DOWN, L""},
        {"Label4", 'A', L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        SCOPED_TRACE(c.key);
        host.shellCalls.clear();
        gui::Control& link = Child(about, c.control);
        test::FocusOn(link);
        // Checked first, since without the focus the rows that expect nothing could pass for the
        // wrong reason.
        ASSERT_TRUE(link.Focused());
        test::PressKey(link, c.key);
        // An empty ending needs its own branch: `ends_with` is true of any text when given an
        // empty one.
        if (c.opened.empty()) {
            EXPECT_TRUE(host.shellCalls.empty());
        } else {
            ASSERT_EQ(host.shellCalls.size(), 1u);
            // Only the ending is compared because the manual is opened by a full path, of which
            // the table knows just the file name.
            EXPECT_TRUE(host.shellCalls[0].file.ends_with(c.opened));
        }
    }
}

TEST_F(AboutBox, TheTextsThatAreNotLinksOpenNothing) {
    MouseClick(about.Label1);
    MouseClick(about.Memo1);
    EXPECT_TRUE(host.shellCalls.empty());
}

TEST_F(AboutBox, ManualOpensBesideTheExecutableWhateverTheCurrentFolder) {
    const test::TempFolder programFolder("kvb-program");
    const test::TempFolder elsewhere("kvb-elsewhere");
    host.executablePath = test::Wide(programFolder / "KVB.exe");
    // Declared after both temporary folders and so destroyed before them: the process has left
    // `elsewhere` by the time that folder's own destructor runs.
    CurrentFolder current;
    current.Change(elsewhere.Path());

    MouseClick(about.Label2);

    ASSERT_EQ(host.shellCalls.size(), 1u);
    const test::ShellCall& call = host.shellCalls[0];
    // Unlike the web links, the manual is opened with no owner window, and with Show rather than
    // Normal.
    EXPECT_EQ(call.owner, nullptr);
    EXPECT_EQ(call.verb, "OPEN");
    EXPECT_EQ(call.file, test::Wide(programFolder / "MANUAL.TXT"));
    EXPECT_EQ(call.parameters, "");
    EXPECT_EQ(call.show, ShowCommand::Show);
}

TEST_F(AboutBox, PointerOverALinkIsACross) {
    const struct {
        const char* control;
        gui::Cursor inside;
    } cases[] = {
        {"Label4", gui::Cursor::Cross},   {"Label2", gui::Cursor::Cross},
        {"Label6", gui::Cursor::Cross},   {"Label3", gui::Cursor::Cross},
        {"Label1", gui::Cursor::Default},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        HWND label = H(Child(about, c.control));
        ::SendMessageA(label, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
        // Label1 is the counterexample: the same move over a label that is no link must leave the
        // default shape.
        EXPECT_EQ(gui::Screen::CursorShape(), c.inside);
        ::SendMessageA(label, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(gui::Screen::CursorShape(), gui::Cursor::Default);
    }
}

TEST_F(AboutBox, OpeningAndClosingManyTimesKeepsTheGdiObjects) {
    // Counted with the box already made, so only what opening and closing adds is measured. One
    // object lost per round would show as a difference of 20.
    const int before = gui::LiveGdiObjects();
    for (int round = 0; round < 20; ++round) {
        ::PostMessageA(H(about), WM_CLOSE, 0, 0);
        // ShowModal returns only once the box is closed, so WM_CLOSE is posted beforehand and
        // waits in the queue for the modal loop. Sent instead of posted, it would be handled
        // before the box opened.
        about.ShowModal();
        EXPECT_FALSE(about.Visible());
    }
    EXPECT_EQ(gui::LiveGdiObjects(), before);
}

TEST(AboutBoxLifetime, MakingAndDestroyingTheBoxReturnsEveryGdiObject) {
    const int before = gui::LiveGdiObjects();
    for (int round = 0; round < 10; ++round) {
        // Made inside the loop, so it is destroyed at the end of each round and the count covers
        // construction, loading, showing and destruction together.
        TFrmAbout about(test::TestHost());
        about.Loaded();
        ::PostMessageA(H(about), WM_CLOSE, 0, 0);
        about.ShowModal();
    }
    EXPECT_EQ(gui::LiveGdiObjects(), before);
}

TEST(AboutLinks, AreWebAddressesAndTheForumOneNamesItsTopic) {
    for (const std::string address : {links::ForumTopic, links::ToolkitHome, links::MakerSite}) {
        SCOPED_TRACE(address);
        EXPECT_TRUE(address.starts_with("https://") || address.starts_with("http://"));
    }
    const std::string forum = links::ForumTopic;
    // The parts are searched for one by one, so their order within the address is left open.
    EXPECT_NE(forum.find("/index.php?"), std::string::npos);
    EXPECT_NE(forum.find("showtopic="), std::string::npos);
    EXPECT_NE(forum.find("st=0"), std::string::npos);
}

} // namespace
} // namespace kvb
