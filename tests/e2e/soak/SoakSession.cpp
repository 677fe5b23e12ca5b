/*
 * Drives a running KVB with a seeded sequence of random user actions and stops at the first sign
 * that its windows, its config.ini or its toolkit reports are wrong. SetUp builds the folders,
 * starts KVB and prepares the oracle stored_. Drive then takes each event through the same steps:
 * view, action, Settle, oracle update, invariant check. Finish lets the runs end and leaves KVB.
 * CollectRuns turns log records into pendingRuns_, and each run outcome KVB shows takes the oldest
 * of them. The first call of Fail sets failed_, which ends the loops and waits.
 */
#include "tests/e2e/soak/SoakSession.h"

#include "mainform/MainLayout.h"
#include "tests/fixtures/FixtureLog.h"

#include <array>
#include <iostream>
#include <sstream>

namespace kvb::e2e::soak {
namespace {

constexpr unsigned AnswerTimeoutMs = 5000; // "answers within a few seconds"
constexpr unsigned SettleTimeoutMs = 60000;
// Counts the lines of Note, not events: an event that notes a focus, a key and a box uses three of
// them.
constexpr std::size_t RecentEvents = 16;

// IsPicker compares a dialog's text with these in full, so they must match KVB's wording letter
// for letter. The last two literals have no comma between them and form one text.
constexpr std::array PickerTitles = {
    "Choose the folder where ZRK Velmora is installed",
    "Choose the folder where you want to export/import the SFX and streams. you will edit "
    "sounds in this folder and then reimport",
};
constexpr std::array Toolkit = {"dunq_sfx.exe", "dunq_stream.exe"};

// Each value needs a row in Kinds, which gives its share, and a case in Event, which carries it
// out.
enum class Kind {
    Click,
    Type,
    StartAndType,
    Drop,
    SelectBank,
    Key,
    Picker,
    About,
    ConfigureToolkit,
    Pause
};
struct KindWeight {
    Kind kind;
    const char* name;
    std::uint32_t weight; // out of 100
};
// The weights add up to 100, the bound KindOf draws below, so each is a percentage. A change to
// one has to be balanced by another: with a sum below 100 the rest would go to the last row, and
// with a sum above it the last rows would be cut short.
constexpr std::array<KindWeight, 10> Kinds = {{
    {Kind::Click, "clicks", 22},
    {Kind::Type, "typings", 18},
    {Kind::StartAndType, "typings during a run", 5},
    {Kind::Drop, "drops", 5},
    {Kind::SelectBank, "bank selections", 12},
    {Kind::Key, "key presses", 20},
    {Kind::Picker, "pickers", 4},
    {Kind::About, "About boxes", 3},
    {Kind::ConfigureToolkit, "toolkit settings", 6},
    {Kind::Pause, "pauses", 5},
}};

// Walks the rows and takes each weight off the number until it falls inside one. From 45, clicks
// leave 23, typings leave 5 and typings during a run leave 0, which is below the 5 of drops.
const KindWeight& KindOf(std::uint32_t draw) {
    std::uint32_t at = Below(draw, 100);
    for (const KindWeight& kind : Kinds) {
        if (at < kind.weight) {
            return kind;
        }
        at -= kind.weight;
    }
    return Kinds.back();
}

// The GO buttons are left out: each opens an Explorer window of the system, which the test
// cannot own. Quit waits for the end. The start button weighs most, so that runs are many.
struct ClickWeight {
    const char* name;
    std::uint32_t weight;
};
// With all six reachable the weights add up to 11, so the start button gets 4 clicks in 11.
// ClickSomething works with the sum of the rows it can reach, so unlike in Kinds no fixed total
// has to be kept.
constexpr std::array<ClickWeight, 6> Clickable = {{
    {"OptEXTRACT", 2},
    {"OptIMPORT", 2},
    {"OptSTREAM", 1},
    {"OptSFX", 1},
    {"CmdStart", 4},
    {"CmdDebug", 1},
}};
// The controls PressSomeKey may give the focus to. Those in NotToPress are absent here, but the
// focus may still get to them by Tab, so the focused control is checked again before a key is
// sent.
constexpr std::array Focusable = {"TxtDossZRK", "CmdParcour",  "OptEXTRACT", "OptIMPORT",
                                  "TxtDoss",    "CmdParcour2", "OptSTREAM",  "OptSFX",
                                  "LstFiles",   "CmdStart",    "CmdDebug",   "CmdAbout"};
// Enter and Space press the focused button: never these.
constexpr std::array NotToPress = {"CmdQuit", "CmdGoDossZRK", "CmdGoDoss"};

struct KeyChoice {
    UINT key; // 0: a letter
    Modifier modifier;
    const char* name;
};
// Every row is equally likely, so Tab and the letters, with two rows each, come twice as often as
// Enter. Adding or moving a row changes the keys a given seed replays.
constexpr std::array<KeyChoice, 14> Keys = {{
    {VK_UP, Modifier::None, "Up"},
    {VK_DOWN, Modifier::None, "Down"},
    {VK_LEFT, Modifier::None, "Left"},
    {VK_RIGHT, Modifier::None, "Right"},
    {VK_HOME, Modifier::None, "Home"},
    {VK_END, Modifier::None, "End"},
    {VK_NEXT, Modifier::None, "PageDown"},
    {0, Modifier::None, "letter"},
    {0, Modifier::Shift, "Shift+letter"},
    {VK_TAB, Modifier::None, "Tab"},
    {VK_TAB, Modifier::Shift, "Shift+Tab"},
    {VK_RETURN, Modifier::None, "Enter"},
    {VK_ESCAPE, Modifier::None, "Escape"},
    {VK_SPACE, Modifier::None, "Space"},
}};

// The names are compared by their characters, because name is a std::string; two char pointers
// would be compared by address.
template <std::size_t N>
bool OneOf(const std::string& name, const std::array<const char*, N>& names) {
    for (const char* each : names) {
        if (name == each) {
            return true;
        }
    }
    return false;
}

// A picker is told by its text and not by its title, so HandleDialog has to ask this before it
// judges the title.
bool IsPicker(const MessageBoxInfo& box) {
    return OneOf(box.text, PickerTitles);
}

// Presses the box's button; true once the box is hidden. A box answered while KVB waits in a
// dialog above it (an event that reached KVB just as the box came) goes only when that one
// has been closed too, but it is answered as soon as it hides.
bool Dismiss(const MessageBoxInfo& box, int buttonId) {
    HWND button = ::GetDlgItem(box.window, buttonId);
    return button && Click(button) && WaitUntil([&] { return !::IsWindowVisible(box.window); });
}

// Accepts both separators: "tools\dunq_sfx.exe" gives "dunq_sfx.exe", and a text without a
// separator comes back whole.
std::string FileNameOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Ignores case, as Windows does for file names.
bool SameFileName(const std::string& a, const std::string& b) {
    return ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// Only the beginning is tested here. HandleDialog then compares the whole message with the one the
// two fields call for.
bool IsFolderRefusal(const std::string& text) {
    for (const char* start : {"The game folder ", "No game folder ", "The work folder ",
                              "No work folder "}) {
        if (text.starts_with(start)) {
            return true;
        }
    }
    return false;
}

// With neither button checked the result is empty, so a view can tell "nothing chosen" from both
// values. The first button wins if both are checked.
std::string CheckedOf(HWND first, const char* firstValue, HWND second, const char* secondValue) {
    return IsChecked(first) ? firstValue : IsChecked(second) ? secondValue : "";
}

} // namespace

// Everything on disk, config.ini and the toolkit's setting included, is in place before Start, so
// KVB finds it when it opens.
void SoakSession::SetUp() {
    AddToolkit();
    install.MakeFolder("ZRK Velmora\\audio");
    // Parentheses, &, ^ and % have a meaning to cmd.exe, so this second game folder tries a path
    // that needs care in a command line.
    install.MakeFolder("G(1)&^%\\audio");
    // The bank folders an import needs, all but one of each method, so that most imports
    // run and some stop at the missing folder.
    for (const char* bank :
         {"FEET", "GENRL", "PAIN_A", "SPC_EA", "SPC_FA", "SPC_GA", "SPC_NA", "SPC_PA"}) {
        install.MakeFolder(std::string("work R&B\\SFX\\") + bank);
    }
    for (const char* bank : {"AA", "ADVERTS", "AMBIENCE", "BEATS", "CH", "CO", "CR", "CUTSCENE",
                             "DS", "HC", "MH", "MR", "NJ", "RE", "RG"}) {
        install.MakeFolder(std::string("work R&B\\streams\\") + bank);
    }
    const std::string game = install.FilePath("ZRK Velmora");
    const std::string odd = install.FilePath("G(1)&^%");
    const std::string work = install.FilePath("work R&B");
    // Typed letter by letter, a text passes through the folders on its way: the drive, the
    // install, and for some the game's folders before a name that is not there. A bare drive
    // stands for its root.
    gameTexts_ = {game,
                  ShortForm(game),
                  game + "\\",
                  odd,
                  ShortForm(odd),
                  install.FilePath("no such game"),
                  game + "\\audio\\not the game",
                  "C:",
                  ""};
    // These range from a folder that exists to paths with levels missing: "made by start" lacks
    // one level, and "not there\deeper" lacks two below a bank folder that is there.
    workTexts_ = {work,
                  ShortForm(work),
                  work + "\\",
                  work + "\\made by start",
                  work + "\\SFX\\FEET\\not there\\deeper",
                  install.FilePath("no such folder\\deeper"),
                  "C:",
                  ""};
    // This first call also keeps settings_ from being empty: CollectRuns subtracts one from its
    // size, which would wrap round at zero.
    UseSetting(200, 0);
    // A work folder inside the install from the start: the start button creates the folder
    // the field names, and typing into the default C:\Temp would make folders beside it.
    // What Explorer may drop: folders, and files, which stand for the folder that holds them.
    install.MakeFile("ZRK Velmora\\audio\\readme.txt", "a file");
    install.MakeFile("work R&B\\notes.txt", "a file");
    dropItems_ = {game,
                  odd,
                  work,
                  install.FilePath("work R&B\\SFX\\FEET"),
                  install.FilePath("ZRK Velmora\\audio\\readme.txt"),
                  install.FilePath("work R&B\\notes.txt")};
    const std::string config = "[config]\r\ndossexportimport=" + work + "\r\n";
    WriteConfig(config);
    // KVB starts in its own folder, where it finds a relative text: so does the oracle.
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    // Kept before the first ASSERT_TRUE, because googletest calls TearDown even when SetUp stops
    // at one, and TearDown goes back to this folder.
    workingFolderBefore_ = folder;
    ASSERT_TRUE(::SetCurrentDirectoryA(install.Path().c_str()));
    // The oracle starts from the same text that was written to config.ini, so the two agree before
    // the first event.
    stored_.emplace(ReadStoredValues(config),
                    [this](const std::string& text) { return KvbShortForm(text); });
    ASSERT_TRUE(Start());
    // The controls can be looked up only now, since their windows exist once KVB has started.
    for (const gui::ControlSpec& row : MainControls()) {
        controls_[row.name] = Control(row.name);
    }
}

// The current directory belongs to the whole test process, so without the way back later tests
// would run inside this install folder.
void SoakSession::TearDown() {
    KvbTest::TearDown();
    ::SetCurrentDirectoryA(workingFolderBefore_.c_str());
}

// To Windows, "C:" alone means the current folder of that drive and not its root, so a bare drive
// is looked up as "C:\". An empty text stays empty and is not looked up at all.
std::string SoakSession::KvbShortForm(const std::string& text) const {
    if (text.empty()) {
        return {};
    }
    const bool bareDrive = text.size() == 2 && text[1] == ':';
    return ShortForm(bareDrive ? text + "\\" : text);
}

// The failure value has all its bits set, the directory bit among them, so it must be ruled out or
// a missing path would pass for a folder. An existing file gives false.
bool SoakSession::FolderExistsNow(const std::string& text) {
    const DWORD attributes = ::GetFileAttributesA(text.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Drive takes one view before an event and one after it. The focus counts only inside the main
// window: while a box or the About form holds it, the name is left empty.
FormView SoakSession::View() const {
    FormView view;
    view.gameText = Text(Named("TxtDossZRK"));
    view.workText = Text(Named("TxtDoss"));
    HWND focus = FocusedControl(main);
    view.focus = focus && ::GetAncestor(focus, GA_ROOT) == main ? ControlName(focus) : "";
    view.option = CheckedOf(Named("OptEXTRACT"), "extract", Named("OptIMPORT"), "import");
    view.method = CheckedOf(Named("OptSFX"), "sfx", Named("OptSTREAM"), "stream");
    view.busy = Busy();
    return view;
}

// Seeding random_ anew makes a run depend on its arguments and not on draws taken earlier. The
// budget is tested only between events, so an event once begun is also settled and checked.
// Without a budget, only the count or a failure ends the loop.
void SoakSession::Drive(std::uint32_t seed, unsigned count,
                        std::optional<std::chrono::steady_clock::duration> budget, bool trace) {
    seed_ = seed;
    count_ = count;
    trace_ = trace;
    random_ = SoakRandom(seed);
    const auto start = std::chrono::steady_clock::now();
    const auto withinBudget = [&] {
        return !budget || std::chrono::steady_clock::now() - start < *budget;
    };
    for (eventNumber_ = 1; eventNumber_ <= count_ && !failed_ && withinBudget(); ++eventNumber_) {
        const EventDraws draws = random_.Next();
        const FormView before = View();
        const EventFacts facts = Event(draws);
        Settle();
        // The second view is taken after Settle, when the dialogs have been answered.
        // CheckInvariants has to follow, because it compares config.ini with the values stored_
        // has just worked out for this event.
        stored_->After(before, facts, View());
        CheckInvariants();
        if (eventNumber_ % 500 == 0) {
            std::cout << "soak: " << eventNumber_ << " of " << count_ << " events" << std::endl;
        }
    }
}

// The kind is counted before anything is done, so the tally includes events that found nothing to
// act on. A pause and a toolkit setting do nothing to the form and return empty facts.
EventFacts SoakSession::Event(const EventDraws& draws) {
    const KindWeight& kind = KindOf(draws.kind);
    ++tally_[kind.name];
    switch (kind.kind) {
    case Kind::Click:
        return ClickSomething(draws);
    case Kind::Type:
        return TypeSomething(draws);
    case Kind::StartAndType:
        return StartAndType(draws);
    case Kind::Drop:
        return DropSomething(draws);
    case Kind::SelectBank:
        return SelectSomeBank(draws);
    case Kind::Key:
        return PressSomeKey(draws);
    case Kind::Picker:
        return OpenAndCancelPicker(draws);
    case Kind::About:
        return OpenAndCloseAbout();
    case Kind::ConfigureToolkit:
        ConfigureToolkit(draws);
        break;
    case Kind::Pause: {
        // Ten steps of 50 ms, from 0 to 450 ms.
        const unsigned ms = Below(draws.target, 10) * 50;
        Note("pause " + std::to_string(ms) + " ms");
        ::Sleep(ms);
        break;
    }
    }
    return {};
}

// Puts each reachable name into a list as often as it weighs and draws one entry. If only OptSFX
// and CmdStart can be reached, the list has five entries and four of them are the start button.
// The facts name the button only if the click went through.
EventFacts SoakSession::ClickSomething(const EventDraws& draws) {
    std::vector<const char*> reachable; // each name as often as it weighs
    for (const ClickWeight& control : Clickable) {
        if (Reachable(control.name)) {
            reachable.insert(reachable.end(), control.weight, control.name);
        }
    }
    if (reachable.empty()) {
        Note("click: nothing to click");
        return {};
    }
    const char* name = reachable[Below(draws.target, static_cast<std::uint32_t>(reachable.size()))];
    Note(std::string("click ") + name);
    // A click gives the button the focus.
    return {Act::Other, {}, {}, Click(Named(name)) ? name : ""};
}

// The work field is taken only if it is both drawn and reachable; otherwise the game field stands
// in for it. When the typing appends, the facts hold just the added text, and the whole field is
// in the views around the event.
EventFacts SoakSession::TypeSomething(const EventDraws& draws) {
    const char* field =
        Below(draws.target, 2) == 1 && Reachable("TxtDoss") ? "TxtDoss" : "TxtDossZRK";
    if (!Reachable(field)) {
        Note("type: no field takes text");
        return {};
    }
    const bool work = field == std::string("TxtDoss");
    std::string text;
    Typing typing = Typing::Replace;
    // Mostly a folder, the game field the more so: without a game folder nothing runs.
    if (Below(draws.variant, 5) < (work ? 3u : 4u)) {
        // A folder meant for that field, now and then one for the other.
        const bool meant = Below(draws.text, 4) != 0;
        // This groups as (work == meant) ? ... : ..., so the work texts go to the work field when
        // the folder is meant for it, and to the game field in the one case out of four when it is
        // not.
        const std::vector<std::string>& texts = work == meant ? workTexts_ : gameTexts_;
        text = texts[Below(draws.detail, static_cast<std::uint32_t>(texts.size()))];
    } else {
        // Text and detail change roles here: in the other branch they pick the list and its entry,
        // here they seed the text and decide between appending and replacing.
        text = RandomText(draws.text);
        typing = Below(draws.detail, 2) == 0 ? Typing::Append : Typing::Replace;
    }
    Note(std::string("type into ") + field + (typing == Typing::Append ? ", appending" : "") +
         (Busy() ? ", while the toolkit runs" : "") + ": \"" + text + "\"");
    TypeText(Named(field), text, typing);
    return {work ? Act::TypeWork : Act::TypeGame, text, {}, field};
}

EventFacts SoakSession::DropSomething(const EventDraws& draws) {
    const bool work = Below(draws.target, 2) == 1;
    const char* field = work ? "TxtDoss" : "TxtDossZRK";
    if (!Reachable(field)) {
        Note(std::string("drop: ") + field + " is not shown");
        return {};
    }
    const std::string& item =
        dropItems_[Below(draws.detail, static_cast<std::uint32_t>(dropItems_.size()))];
    // For a file such as "work R&B\notes.txt" the last part is cut off, which leaves "work R&B",
    // the folder the facts report.
    const std::string folder = FolderExistsNow(item) ? item : item.substr(0, item.rfind('\\'));
    Note(std::string("drop on ") + field + (Busy() ? ", while the toolkit runs" : "") + ": \"" +
         item + "\"");
    // The shell hands a drop to the window under it, or to its nearest parent that takes files.
    HWND target = Named(field);
    // The climb goes on only from child windows: for a top-level window GetParent gives the owner,
    // which does not contain it. If no window on the way takes files, target ends as null and the
    // test fails.
    while (target && !(::GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) {
        target = (::GetWindowLongPtrW(target, GWL_STYLE) & WS_CHILD) ? ::GetParent(target) : nullptr;
    }
    if (!target || !DropFiles(target, {std::wstring(item.begin(), item.end())})) {
        Fail(std::string("a drop on ") + field + " was not taken");
    }
    return {work ? Act::DropWork : Act::DropGame, {}, folder, {}};
}

// Aims the typing at the moment a run begins. If the button cannot be clicked, the event is a
// plain typing with the same draws.
EventFacts SoakSession::StartAndType(const EventDraws& draws) {
    const bool started = Reachable("CmdStart") && Click(Named("CmdStart"));
    Note(started ? "click CmdStart, then type at once" : "start: the button is not reachable");
    // The button took the focus first: a field that had it was left.
    const std::string focused = started ? "CmdStart" : "";
    // A box that came at once (a refusal, a quick end) would take the typing.
    if (SomethingBesideTheMainWindow()) {
        Note("type: a box came first");
        return {Act::Other, {}, {}, focused};
    }
    EventFacts typed = TypeSomething(draws);
    if (started) {
        // The facts have room for one focus change. The button's came first, so it replaces the
        // field that TypeSomething reported.
        typed.focused = focused;
    }
    return typed;
}

EventFacts SoakSession::SelectSomeBank(const EventDraws& draws) {
    HWND list = Named("LstFiles");
    // LB_GETCOUNT answers LB_ERR, which is -1, on an error. The test for count <= 0 covers that as
    // well as an empty list, and keeps a negative number out of the unsigned bound below.
    const LRESULT count = Query(list, LB_GETCOUNT);
    if (!Reachable("LstFiles") || count <= 0) {
        Note("select: no bank list");
        return {};
    }
    const int index = static_cast<int>(Below(draws.target, static_cast<std::uint32_t>(count)));
    Note("select bank " + std::to_string(index));
    const bool clicked = SelectListItem(list, index);
    return {Act::Other, {}, {}, clicked ? "LstFiles" : ""};
}

// Half of these events move the focus first; the others press the key wherever earlier events left
// it. Each way out returns focusedFirst, because a field can have been left even when no key
// follows.
EventFacts SoakSession::PressSomeKey(const EventDraws& draws) {
    std::string focusedFirst;
    if (Below(draws.variant, 2) == 0) {
        std::vector<const char*> reachable;
        for (const char* name : Focusable) {
            if (Reachable(name)) {
                reachable.push_back(name);
            }
        }
        if (!reachable.empty()) {
            const char* name =
                reachable[Below(draws.target, static_cast<std::uint32_t>(reachable.size()))];
            Note(std::string("focus ") + name);
            if (SetFocusTo(Named(name))) {
                focusedFirst = name;
            }
        }
    }
    const KeyChoice& choice = Keys[Below(draws.detail, static_cast<std::uint32_t>(Keys.size()))];
    // A key of 0 stands for a letter. The virtual key codes of A to Z equal their capital ASCII
    // codes, so 'A' + 2 is the C key.
    UINT key = choice.key ? choice.key : 'A' + Below(draws.text, 26);
    Modifier modifier = choice.modifier;
    std::string name = choice.key ? choice.name : choice.name + (" " + std::string(1, char(key)));
    // A box that came meanwhile would take the key for itself.
    HWND focus = FocusedControl(main);
    // Two signs are needed: a modal dialog disables the form, while another window can hold the
    // focus with the form still enabled. If nothing has the focus, the key is sent all the same.
    if (!IsEnabled(main) || (focus && ::GetAncestor(focus, GA_ROOT) != main)) {
        Note("key " + name + ": the form takes no keys now");
        return {Act::Other, {}, {}, focusedFirst};
    }
    const std::string focusName = ControlName(focus);
    // Tab takes the place of the key, so the event still presses something and can move the focus
    // off the button.
    if ((key == VK_RETURN || key == VK_SPACE) && OneOf(focusName, NotToPress)) {
        name = "Tab (not " + name + " on " + focusName + ")";
        key = VK_TAB;
        modifier = Modifier::None;
    }
    Note("key " + name + (focusName.empty() ? "" : " in " + focusName));
    PressKey(main, key, modifier);
    // Enter or Space on a "..." button opens its picker, cancelled within this event: it may
    // show only after the key has been handled, and its closing stores.
    if ((key == VK_RETURN || key == VK_SPACE) &&
        (focusName == "CmdParcour" || focusName == "CmdParcour2")) {
        CancelPickerOf(focusName);
        return {focusName == "CmdParcour" ? Act::PickGame : Act::PickWork, {}, {}, focusedFirst};
    }
    return {Act::Key, {}, {}, focusedFirst};
}

EventFacts SoakSession::OpenAndCancelPicker(const EventDraws& draws) {
    const std::string button = Below(draws.target, 2) == 0 ? "CmdParcour" : "CmdParcour2";
    if (!Reachable(button)) {
        Note("picker: " + button + " is not shown");
        return {};
    }
    Note("picker " + button);
    // A click that fails is not reported here: if no picker opens, CancelPickerOf fails the test.
    const bool clicked = Click(Named(button));
    CancelPickerOf(button);
    return {button == "CmdParcour" ? Act::PickGame : Act::PickWork, {}, {},
            clicked ? button : ""};
}

// Looks for the picker again and again and answers any other box on the way, such as the report of
// a run that ended just then. Nothing uses the result of WaitUntil, because picker and failed_
// already tell a picker found, a failure and a timeout apart.
void SoakSession::CancelPickerOf(const std::string& button) {
    std::optional<MessageBoxInfo> picker;
    WaitUntil([&] {
        std::optional<MessageBoxInfo> box = WaitForMessageBox(kvb->Id(), "", 0);
        if (box && IsPicker(*box)) {
            picker = box;
        } else if (box) {
            HandleDialog(*box);
        }
        return picker || failed_;
    });
    if (!failed_ && !picker) {
        Fail("the folder picker of " + button + " did not open");
    } else if (!failed_ && !Dismiss(*picker, IDCANCEL)) {
        Fail("the folder picker of " + button + " could not be cancelled");
    }
}

EventFacts SoakSession::OpenAndCloseAbout() {
    if (!Reachable("CmdAbout")) {
        Note("About: the button is not reachable");
        return {};
    }
    Note("About, opened and closed");
    // Worked out before the wait, so that the facts are complete even if the About box never
    // opens.
    const EventFacts clicked{Act::Other, {}, {}, Click(Named("CmdAbout")) ? "CmdAbout" : ""};
    HWND about = WaitForWindow(kvb->Id(), "FrmAbout");
    if (!about) {
        Fail("the About box did not open");
        return clicked;
    }
    // Only hidden: a message box that came just before the click may still hold the form.
    if (!CloseForm(about) || !WaitUntil([&] { return !IsVisible(about); })) {
        Fail("the About box did not close");
    }
    return clicked;
}

void SoakSession::ConfigureToolkit(const EventDraws& draws) {
    // A run starting now would read its side file half old, half new.
    if (Busy()) {
        Note("toolkit setting: kept while a run goes on");
        return;
    }
    // The sleep is 0 to 700 ms in steps of 100. Two settings in three end with exit code 0, the
    // others with 1 to 254.
    const unsigned long sleepMs = Below(draws.target, 8) * 100;
    const unsigned long exitCode = Below(draws.variant, 3) == 0 ? 1 + Below(draws.detail, 254) : 0;
    Note("toolkit setting: sleep " + std::to_string(sleepMs) + " ms, exit code " +
         std::to_string(exitCode));
    UseSetting(sleepMs, exitCode);
}

// Each setting has a log of its own, toolkit-0.log, toolkit-1.log and so on, which both tools
// share. The log that holds a record thus tells CollectRuns which exit code the run was given.
void SoakSession::UseSetting(unsigned long sleepMs, unsigned long exitCode) {
    ToolkitSetting setting;
    setting.log = install.FilePath("toolkit-" + std::to_string(settings_.size()) + ".log");
    setting.sleepMs = sleepMs;
    setting.exitCode = exitCode;
    for (const char* tool : Toolkit) {
        fixtures::FixtureConfig config;
        config.log = setting.log;
        config.sleepMs = sleepMs;
        config.exitCode = exitCode;
        fixtures::WriteFixtureConfig(install.FilePath(tool), config);
    }
    settings_.push_back(setting);
}

// Answers one window a round until only the main window is left. The limit of 50 rounds keeps a
// KVB that opens box after box from holding the test here for good.
void SoakSession::Settle() {
    for (int round = 0; round < 50 && !failed_ && SomethingBesideTheMainWindow(); ++round) {
        if (std::optional<MessageBoxInfo> box = WaitForMessageBox(kvb->Id(), "", 0)) {
            HandleDialog(*box);
        } else if (HWND about = WaitForWindow(kvb->Id(), "FrmAbout", 0)) {
            Note("   About closed (a key opened it)");
            if (!CloseForm(about) || !WaitUntil([&] { return !IsVisible(about); })) {
                Fail("the About box did not close");
            }
        } else {
            break; // a window of another kind (a hint, say) needs no answer
        }
    }
    // The debug button's prompt; a toolkit run beside it goes on.
    if (KillDescendantsNamed(kvb->Id(), "cmd.exe") > 0) {
        Note("   command prompt closed");
        ++tally_["command prompts"];
    }
}

// Hidden windows do not count, which fits Dismiss: a box is done with as soon as it hides, even if
// it still exists.
bool SoakSession::SomethingBesideTheMainWindow() const {
    for (HWND window : TopLevelWindows(kvb->Id())) {
        if (window != main && ::IsWindowVisible(window)) {
            return true;
        }
    }
    return false;
}

// The message is checked before the button is pressed, while KVB still waits and the fields cannot
// have moved on. A failed check does not leave the box open, but a dialog with an unexpected title
// is not answered.
void SoakSession::HandleDialog(const MessageBoxInfo& box) {
    if (IsPicker(box)) {
        Note("   picker cancelled (a key opened it)");
        if (!Dismiss(box, IDCANCEL)) {
            Fail("a folder picker could not be cancelled");
        }
        return;
    }
    if (box.title != KvbTitle) {
        Fail("an unexpected dialog \"" + box.title + "\": \"" + box.text + "\"");
        return;
    }
    Note("   box: " + box.text);
    CheckMessage(box.text);
    // The fields as the button found them: KVB waits in this box.
    if (IsFolderRefusal(box.text)) {
        const std::string expected = ExpectedRefusal(Text(Named("TxtDossZRK")),
                                                     Text(Named("TxtDoss")), FolderExistsNow);
        if (box.text != expected) {
            Fail("the refusal is \"" + box.text + "\" where the fields give \"" + expected + "\"");
        }
    }
    if (!Dismiss(box, IDOK)) {
        Fail("a message box could not be answered: \"" + box.text + "\"");
    }
}

// A text without a known kind is taken for an exception report and is tallied under its full
// wording. Only messages that ParseRunOutcome can read go on to be compared with a run.
void SoakSession::CheckMessage(const std::string& text) {
    const std::optional<std::string> kind = KvbMessageKind(text);
    ++tally_["box: " + kind.value_or(text)];
    if (!kind) {
        Fail("a message box reports an exception: \"" + text + "\"");
    } else if (const std::optional<RunOutcome> outcome = ParseRunOutcome(text)) {
        CheckRunOutcome(*outcome);
    }
}

// Reports and runs are matched first in, first out. The logs are read first, because the run this
// box reports may not be in the queue yet. The run is taken off the queue even if the comparison
// then fails.
void SoakSession::CheckRunOutcome(const RunOutcome& outcome) {
    CollectRuns();
    if (pendingRuns_.empty()) {
        Fail("KVB reports the end of a toolkit run, but none ran since the last report");
        return;
    }
    const PendingRun run = pendingRuns_.front();
    pendingRuns_.pop_front();
    const std::string ran = std::string(run.extract ? "an extract" : "an import") + " by " +
                            run.exeName + " with exit code " + std::to_string(run.exitCode);
    // An outcome without a tool name has nothing to compare on that point, so the exit code and
    // the direction decide alone.
    if (outcome.exitCode != run.exitCode || outcome.extract != run.extract ||
        (!outcome.exeName.empty() && !SameFileName(outcome.exeName, run.exeName))) {
        Fail("KVB's report does not match the run: the toolkit ran " + ran);
    }
}

// The newest log is read again at every call, since later runs add to it, and recordsSeen skips
// what is already queued: with two seen and three in the file, only the record at index 2 is
// added. Because the logs are read in the order of the settings, the queue stays in the order of
// the runs.
void SoakSession::CollectRuns() {
    for (std::size_t i = scanFrom_; i < settings_.size(); ++i) {
        ToolkitSetting& setting = settings_[i];
        std::vector<fixtures::FixtureRecord> records;
        std::string error;
        // A stand-in may be writing its record at this moment.
        const bool read = WaitUntil(
            [&] {
                try {
                    // Each try reads the whole log anew, so nothing of an incomplete attempt is
                    // kept. The last error text goes into the failure if two seconds are not
                    // enough.
                    records = fixtures::ReadFixtureLog(setting.log);
                    return true;
                } catch (const std::runtime_error& e) {
                    error = e.what();
                    return false;
                }
            },
            2000);
        if (!read) {
            Fail("the toolkit log cannot be read: " + error);
            return;
        }
        for (std::size_t r = setting.recordsSeen; r < records.size(); ++r) {
            const std::vector<std::string>& args = records[r].args;
            // The first argument is the tool's path. "-e" right after it marks an extract;
            // anything else, or nothing, counts as an import.
            pendingRuns_.push_back(
                {setting.exitCode, FileNameOf(args.at(0)), args.size() > 1 && args[1] == "-e"});
            ++tally_["toolkit runs"];
        }
        setting.recordsSeen = records.size();
    }
    // Earlier logs are finished, because ConfigureToolkit keeps the setting while a run goes on.
    // With three settings the next call starts at index 2.
    scanFrom_ = settings_.size() - 1;
}

// A KVB that has ended or hangs is reported as such before its controls are read, since those
// reads would only give misleading results. The later checks do not return on a failure, but Fail
// keeps just the first.
void SoakSession::CheckInvariants() {
    if (failed_) {
        return;
    }
    if (!kvb->IsRunning()) {
        Fail("KVB has ended");
        return;
    }
    DWORD_PTR ignored = 0;
    // WM_NULL asks for nothing, so an answer shows only that the window's thread is handling
    // messages.
    if (!::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, AnswerTimeoutMs, &ignored)) {
        Fail("the main window did not answer within " + std::to_string(AnswerTimeoutMs) + " ms");
        return;
    }
    const std::string caption = Text(Named("CmdStart"));
    if (!IsStartCaption(caption)) {
        Fail("the start button reads \"" + caption + "\"");
    }
    for (const char* step : {"GP2", "GP3", "GPX", "GP5"}) {
        const bool visible = ::IsWindowVisible(Named(step)) != FALSE;
        // Steps may appear but never go away: if GP3 was visible after one event, it has to be
        // visible at every later check.
        if (shownSteps_.contains(step) && !visible) {
            Fail(std::string(step) + " was shown and is hidden again");
        }
        if (visible) {
            shownSteps_.insert(step);
        }
    }
    // A missing file counts as an empty text. The values are compared only if ConfigProblem finds
    // nothing wrong with the file itself.
    const std::string config = ReadFile(install.FilePath("config.ini")).value_or("");
    if (const std::optional<std::string> problem = ConfigProblem(config)) {
        Fail("config.ini holds " + *problem + ":\n" + config);
    } else if (const std::optional<std::string> wrong = stored_->Check(ReadStoredValues(config))) {
        Fail("config.ini: " + *wrong + ":\n" + config);
    }
}

// Belongs after Drive, and does nothing if that has failed. The way out comes from the draw that
// follows the last event's, so the same seed leaves KVB the same way only after the same number of
// events.
void SoakSession::Finish() {
    if (failed_) {
        return;
    }
    Note("the end: runs finish, then KVB is left");
    const bool resting = WaitUntil(
        [&] {
            // Settle has to run inside the wait, because KVB stands still in a report box until it
            // is answered. The 500 ms without a box give a late report time to show.
            Settle();
            return failed_ || (!Busy() && NoMessageBoxFor(kvb->Id(), 500));
        },
        SettleTimeoutMs);
    if (failed_) {
        return;
    }
    if (!resting) {
        Fail("KVB did not come to rest within " + std::to_string(SettleTimeoutMs) + " ms");
        return;
    }
    CheckInvariants();
    CollectRuns();
    // Each report took its run off the queue, so whatever is left here ran without one.
    if (!pendingRuns_.empty()) {
        Fail(std::to_string(pendingRuns_.size()) + " toolkit runs ended without a report");
        return;
    }
    // Both ways out, one or the other as the seed has it.
    const bool closeBox = Below(random_.Next().kind, 2) == 1;
    Note(closeBox ? "close box" : "Quit");
    if (closeBox) {
        CloseForm(main);
    } else {
        Click(Named("CmdQuit"));
    }
    if (!kvb->WaitForExit()) {
        Fail("KVB did not end when idle");
    } else if (kvb->ExitCode() != 0u) {
        Fail("KVB ended with exit code " + std::to_string(kvb->ExitCode().value_or(0)));
    }
}

// The loop in Drive leaves eventNumber_ one past the last event, after a failure too: after 200
// events it is 201.
std::string SoakSession::Summary() const {
    std::ostringstream out;
    out << eventNumber_ - 1 << " events from seed " << seed_ << ":";
    for (const auto& [what, count] : tally_) {
        out << "\n  " << count << " " << what;
    }
    return out.str();
}

// The main window is asked as well, because a modal dialog disables only that window, while the
// controls in it keep their own enabled state.
bool SoakSession::Reachable(const std::string& name) const {
    HWND control = Named(name);
    return IsVisible(control) && IsEnabled(control) && IsEnabled(main);
}

// The state is read from the start button's caption, and any caption but these two counts as idle.
bool SoakSession::Busy() const {
    const std::string caption = Text(Named("CmdStart"));
    return caption == "Extracting" || caption == "Importing";
}

// A line that begins with a space belongs to the event noted above it and gets no number.
void SoakSession::Note(const std::string& line) {
    recent_.push_back((line.starts_with(" ") ? "" : "#" + std::to_string(eventNumber_) + " ") +
                      line);
    if (trace_) {
        std::cout << "soak: " << recent_.back() << std::endl;
    }
    if (recent_.size() > RecentEvents) {
        recent_.pop_front();
    }
}

// Only the first failure is reported, since later ones may just follow from it. ADD_FAILURE does
// not leave the calling method, so a caller that cannot go on has to return by itself.
void SoakSession::Fail(const std::string& what) {
    if (failed_) {
        return;
    }
    failed_ = true;
    std::ostringstream context;
    context << what << "\nseed " << seed_ << ", event " << eventNumber_ << " of " << count_
            << "; replay: scripts/soak " << count_ << " " << seed_
            << " (or KVB_SOAK_EVENTS=" << count_ << " KVB_SOAK_SEED=" << seed_
            << ")\nthe last events:";
    for (const std::string& line : recent_) {
        context << "\n  " << line;
    }
    ADD_FAILURE() << context.str();
}

} // namespace kvb::e2e::soak
