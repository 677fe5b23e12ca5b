// Files dropped from the shell: the handler sees exactly the dropped paths, the library routes a
// drop on a child to the nearest parent that accepts files, and every drop block is released.
#include "gui/Application.h"
#include "gui/Button.h"
#include "gui/Diagnostics.h"
#include "gui/Edit.h"
#include "gui/Form.h"
#include "gui/GroupBox.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/ShellInput.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvb::test {
namespace {

using Paths = std::vector<std::wstring>;

// Drops lists of paths on real controls and compares what each handler recorded with what was
// sent. The frame and the field accept files, the inner edit sits in the frame without accepting,
// and the button has no accepting parent, which covers the routes a drop can take. DropFiles
// reports a drop as undelivered where nothing accepts it, while DeliverDrop hands the block to a
// given window even if that window no longer accepts. Both also tell whether the block was
// released afterwards.
class DropSample : public gui::Form {
public:
    DropSample()
        : gui::Form("FrmDrop", "Drop", {260, 150}),
          frame(Add<gui::GroupBox>(*this, "Frame", gui::Rect{8, 8, 240, 56}, 0, "Frame")),
          inner(Add<gui::Edit>(frame, "Inner", gui::Rect{8, 20, 220, 21}, 0)),
          field(Add<gui::Edit>(*this, "Field", gui::Rect{8, 76, 240, 21}, 1)),
          elsewhere(Add<gui::Button>(*this, "Elsewhere", gui::Rect{8, 108, 80, 25}, 2, "Else")) {
        for (gui::Control* control :
             std::initializer_list<gui::Control*>{&frame, &inner, &field, &elsewhere}) {
            control->SetVisible(true);
        }
        frame.AcceptDroppedFiles(true);
        field.AcceptDroppedFiles(true);
        frame.OnDropFiles = [this](const Paths& paths) { frameDrops.push_back(paths); };
        field.OnDropFiles = [this](const Paths& paths) { fieldDrops.push_back(paths); };
        // The inner edit gets a handler although it does not accept files, so a drop that goes to
        // it by mistake leaves a trace.
        inner.OnDropFiles = [this](const Paths& paths) { innerDrops.push_back(paths); };
    }
    gui::GroupBox& frame;
    gui::Edit& inner;
    gui::Edit& field;
    gui::Button& elsewhere;
    // Each entry is the whole path list of one drop, so the tests can tell two drops of one path
    // from one drop of two.
    std::vector<Paths> frameDrops;
    std::vector<Paths> fieldDrops;
    std::vector<Paths> innerDrops;
};

using Drops = SampleFormTest<DropSample>;

std::wstring LongPath() {
    std::wstring path = L"C:\\Games";
    // Starts at 8 characters and adds 29 a turn: ten turns give 298, so an eleventh follows and
    // the path ends at 327, well over MAX_PATH's 260. Each folder name stays at 28 characters, so
    // it is the whole path that is long and not one part of it.
    while (path.size() <= 300) {
        path += L"\\A folder name of some length";
    }
    return path;
}

struct DropCase {
    const char* name;
    Paths paths;
    friend void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }
};

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. The case with several items is deliberately unsorted, which lets a reordered list
// show up.
const DropCase DropCases[] = {
    {"OneFolder", {L"C:\\Games\\ZRK Velmora"}},
    {"AFile", {L"C:\\Games\\ZRK Velmora\\audio\\CONFIG\\BankLkup.dat"}},
    {"SeveralItemsInTheirOrder", {L"D:\\Work", L"C:\\Games\\ZRK Velmora", L"D:\\Work\\a.wav"}},
    {"LongerThanMaxPath", {LongPath()}},
    {"NameOutsideTheCodePage", {L"C:\\Users\\\u0141ukasz\\Mods", L"D:\\\u6E38\u620F"}},
};

class DroppedPaths : public Drops, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DroppedPaths, ReachTheHandlerExactlyAndTheBlockIsReleased) {
    const DropResult result = DropFiles(form->field, GetParam().paths);
    EXPECT_TRUE(result.delivered);
    EXPECT_TRUE(result.released);
    // Comparing with a list of one drop also proves that the handler ran once with all paths
    // together, and not once per path.
    EXPECT_EQ(form->fieldDrops, std::vector<Paths>{GetParam().paths});
}

INSTANTIATE_TEST_SUITE_P(Kinds, DroppedPaths, ::testing::ValuesIn(DropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drops, OnAChildThatDoesNotAcceptThemTheyReachTheParentThatDoes) {
    EXPECT_FALSE(form->inner.AcceptsDroppedFiles());
    const DropResult result = DropFiles(form->inner, {L"C:\\Games\\ZRK Velmora"});
    EXPECT_TRUE(result.delivered);
    EXPECT_TRUE(result.released);
    EXPECT_EQ(form->frameDrops, std::vector<Paths>{{L"C:\\Games\\ZRK Velmora"}});
    EXPECT_TRUE(form->innerDrops.empty());
}

TEST_F(Drops, AChildMadeLaterTakesThemForItsParentToo) {
    // The frame was told to accept files in the form's constructor, before this child existed, so
    // the routing cannot rest on the children present at that time.
    gui::Edit& late = form->Add<gui::Edit>(form->frame, "Late", gui::Rect{8, 30, 220, 21}, 1);
    late.SetVisible(true);
    EXPECT_TRUE(DropFiles(late, {L"D:\\Work"}).delivered);
    EXPECT_EQ(form->frameDrops, std::vector<Paths>{{L"D:\\Work"}});
}

TEST_F(Drops, AParentThatStopsAcceptingTakesItsChildrenAlongButNotOneThatAcceptsItself) {
    form->frame.AcceptDroppedFiles(false);
    EXPECT_FALSE(DropFiles(form->inner, {L"C:\\Games"}).delivered);

    form->inner.AcceptDroppedFiles(true);
    // Switching the frame on and off again after the inner edit has accepted for itself shows that
    // the parent's change leaves the child's own choice alone.
    form->frame.AcceptDroppedFiles(true);
    form->frame.AcceptDroppedFiles(false);
    EXPECT_TRUE(DropFiles(form->inner, {L"C:\\Games"}).delivered);
    EXPECT_EQ(form->innerDrops, std::vector<Paths>{{L"C:\\Games"}});
    EXPECT_TRUE(form->frameDrops.empty());
}

TEST_F(Drops, WhereNothingAcceptsThemTheDropIsRefused) {
    // The button's parent is the form itself, which was never told to accept files, so the search
    // for an accepting parent ends with nothing.
    EXPECT_FALSE(DropFiles(form->elsewhere, {L"C:\\Games"}).delivered);
    form->field.AcceptDroppedFiles(false);
    EXPECT_FALSE(DropFiles(form->field, {L"C:\\Games"}).delivered);
    EXPECT_TRUE(form->fieldDrops.empty());
    EXPECT_TRUE(form->frameDrops.empty());
}

// A drop that reaches the field with nobody there to hear it.
struct ReleaseCase {
    const char* name;
    // Runs on the finished form just before the drop and changes the one condition under test.
    void (*arrange)(DropSample& form);
    friend void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }
};

const ReleaseCase ReleaseCases[] = {
    {"NoHandlerWired", [](DropSample& f) { f.field.OnDropFiles = nullptr; }},
    {"ControlDisabled", [](DropSample& f) { f.field.SetEnabled(false); }},
    {"NoLongerAccepting", [](DropSample& f) { f.field.AcceptDroppedFiles(false); }},
};

class UnheardDrop : public Drops, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(UnheardDrop, IsReleasedAndRunsNoHandler) {
    GetParam().arrange(*form);
    // Goes straight to the field's window, because DropFiles would refuse the case in which the
    // field no longer accepts and the block would never arrive.
    const DropResult result = DeliverDrop(form->field.Handle(), {L"C:\\Games"});
    EXPECT_TRUE(result.delivered);
    EXPECT_TRUE(result.released);
    EXPECT_TRUE(form->fieldDrops.empty());
}

INSTANTIATE_TEST_SUITE_P(Situations, UnheardDrop, ::testing::ValuesIn(ReleaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drops, OnADisabledParentTheyRunNoHandlerAndAreReleased) {
    // The inner edit itself stays enabled; it is the frame, to which its drops are routed, that
    // must not run its handler.
    form->frame.SetEnabled(false);
    const DropResult result = DropFiles(form->inner, {L"C:\\Games"});
    EXPECT_TRUE(result.delivered);
    EXPECT_TRUE(result.released);
    EXPECT_TRUE(form->frameDrops.empty());
}

TEST_F(Drops, AThrowingHandlerIsReportedTheBlockReleasedAndTheNextDropHeard) {
    form->field.OnDropFiles = [](const Paths&) { throw std::runtime_error("No such folder"); };
    const DropResult result = DropFiles(form->field, {L"C:\\Games"});
    // The block has to be released even though the handler left by an exception.
    EXPECT_TRUE(result.released);
    // An assertion that stops the test, since the next line reads the first message.
    ASSERT_EQ(TestHost().messages.size(), 1u);
    EXPECT_EQ(TestHost().messages[0], "KVB (Gui For DUNQ)|No such folder");

    // This drop goes to another control, whose handler is intact, and shows that the exception did
    // not stop later drops.
    EXPECT_TRUE(DropFiles(form->inner, {L"C:\\Games"}).released);
    EXPECT_EQ(form->frameDrops.size(), 1u);
}

TEST_F(Drops, ManyDropsLeaveNoBlockAndNoGdiObjectBehind) {
    const int gdiBefore = gui::LiveGdiObjects();
    int released = 0;
    for (int round = 0; round < 100; ++round) {
        // Odd rounds drop on the field, even ones on the inner edit, 50 each; the released flag
        // adds 1 or 0.
        released += DropFiles(round % 2 ? form->field : form->inner, {L"C:\\Games"}).released;
    }
    EXPECT_EQ(released, 100);
    // Drops on the inner edit are counted in the frame's list, as that is where they are routed.
    EXPECT_EQ(form->fieldDrops.size() + form->frameDrops.size(), 100u);
    EXPECT_EQ(gui::LiveGdiObjects(), gdiBefore);
}

// The release check above can fail: a window that never calls DragFinish leaves the block.
TEST_F(Drops, TheReleaseCheckSeesABlockLeftBehind) {
    // Created directly with Win32 and not through Add, so the system's static control handles its
    // messages and the library has no part in them.
    HWND stranger = ::CreateWindowExW(WS_EX_ACCEPTFILES, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10,
                                      static_cast<HWND>(form->Handle()), nullptr,
                                      ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(stranger, nullptr);
    const DropResult result = DeliverDrop(stranger, {L"C:\\Games"});
    EXPECT_TRUE(result.delivered);
    EXPECT_FALSE(result.released);
    ::DestroyWindow(stranger);
}

} // namespace
} // namespace kvb::test
