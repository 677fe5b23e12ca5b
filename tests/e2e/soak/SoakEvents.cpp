#include "tests/e2e/soak/SoakSession.h"

#include <array>

namespace kvb::e2e::soak {
namespace {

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
    LogOff,
    Pause
};
struct KindWeight {
    Kind kind;
    const char* name;
    std::uint32_t weight; // out of 100
};
constexpr std::array<KindWeight, 11> Kinds = {{
    {Kind::Click, "clicks", 22},
    {Kind::Type, "typings", 18},
    {Kind::StartAndType, "typings during a run", 5},
    {Kind::Drop, "drops", 5},
    {Kind::SelectBank, "bank selections", 12},
    {Kind::Key, "key presses", 19},
    {Kind::Picker, "pickers", 4},
    {Kind::About, "About boxes", 3},
    {Kind::ConfigureToolkit, "toolkit settings", 6},
    {Kind::LogOff, "logoffs", 1},
    {Kind::Pause, "pauses", 5},
}};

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
constexpr std::array<ClickWeight, 6> Clickable = {{
    {"OptEXTRACT", 2},
    {"OptIMPORT", 2},
    {"OptSTREAM", 1},
    {"OptSFX", 1},
    {"CmdStart", 4},
    {"CmdDebug", 1},
}};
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

template <std::size_t N>
bool OneOf(const std::string& name, const std::array<const char*, N>& names) {
    for (const char* each : names) {
        if (name == each) {
            return true;
        }
    }
    return false;
}

} // namespace

void SoakSession::Event(const EventDraws& draws) {
    const KindWeight& kind = KindOf(draws.kind);
    ++tally_[kind.name];
    switch (kind.kind) {
    case Kind::Click:
        ClickSomething(draws);
        break;
    case Kind::Type:
        TypeSomething(draws);
        break;
    case Kind::StartAndType:
        StartAndType(draws);
        break;
    case Kind::Drop:
        DropSomething(draws);
        break;
    case Kind::SelectBank:
        SelectSomeBank(draws);
        break;
    case Kind::Key:
        PressSomeKey(draws);
        break;
    case Kind::Picker:
        OpenAndCancelPicker(draws);
        break;
    case Kind::About:
        OpenAndCloseAbout();
        break;
    case Kind::ConfigureToolkit:
        ConfigureToolkit(draws);
        break;
    case Kind::LogOff:
        LogOff();
        break;
    case Kind::Pause: {
        const unsigned ms = Below(draws.target, 10) * 50;
        Note("pause " + std::to_string(ms) + " ms");
        ::Sleep(ms);
        break;
    }
    }
}

void SoakSession::ClickSomething(const EventDraws& draws) {
    std::vector<const char*> reachable; // each name as often as it weighs
    for (const ClickWeight& control : Clickable) {
        if (Reachable(control.name)) {
            reachable.insert(reachable.end(), control.weight, control.name);
        }
    }
    if (reachable.empty()) {
        Note("click: nothing to click");
        return;
    }
    const std::string name =
        reachable[Below(draws.target, static_cast<std::uint32_t>(reachable.size()))];
    // Start and Debug are also pressed as scripts and automation tools press a button: by its
    // notification alone, the focus staying where it is.
    if ((name == "CmdStart" || name == "CmdDebug") && Below(draws.variant, 3) == 0) {
        Note("notify " + name + " clicked");
        NotifyClicked(Named(name));
        return;
    }
    Note("click " + name);
    Click(Named(name));
}

void SoakSession::TypeSomething(const EventDraws& draws) {
    const char* field =
        Below(draws.target, 2) == 1 && Reachable("TxtDoss") ? "TxtDoss" : "TxtDossZRK";
    if (!Reachable(field)) {
        Note("type: no field takes text");
        return;
    }
    const bool work = field == std::string("TxtDoss");
    std::string text;
    Typing typing = Typing::Replace;
    // Mostly a folder, the game field the more so: without a game folder nothing runs.
    if (Below(draws.variant, 5) < (work ? 3u : 4u)) {
        // A folder meant for that field, now and then one for the other.
        const bool meant = Below(draws.text, 4) != 0;
        const std::vector<std::string>& texts = work == meant ? workTexts_ : gameTexts_;
        text = texts[Below(draws.detail, static_cast<std::uint32_t>(texts.size()))];
    } else {
        text = RandomText(draws.text);
        typing = Below(draws.detail, 2) == 0 ? Typing::Append : Typing::Replace;
    }
    Note(std::string("type into ") + field + (typing == Typing::Append ? ", appending" : "") +
         (Busy() ? ", while the toolkit runs" : "") + ": \"" + text + "\"");
    TypeText(Named(field), text, typing);
}

void SoakSession::DropSomething(const EventDraws& draws) {
    const bool work = Below(draws.target, 2) == 1;
    const char* field = work ? "TxtDoss" : "TxtDossZRK";
    if (!Reachable(field)) {
        Note(std::string("drop: ") + field + " is not shown");
        return;
    }
    const std::string& item =
        dropItems_[Below(draws.detail, static_cast<std::uint32_t>(dropItems_.size()))];
    // A file stands for the folder that holds it; an empty drop names nothing.
    const std::string folder =
        item.empty() || FolderExistsNow(item) ? item : item.substr(0, item.rfind('\\'));
    Note(std::string("drop on ") + field + (Busy() ? ", while the toolkit runs" : "") + ": \"" +
         item + "\"");
    // The shell hands a drop to the window under it, or to its nearest parent that takes files.
    HWND target = Named(field);
    while (target && !(::GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) {
        target =
            (::GetWindowLongPtrW(target, GWL_STYLE) & WS_CHILD) ? ::GetParent(target) : nullptr;
    }
    dropsOnTheirWay_.push_back(folder);
    if (!target || !DropFiles(target, {std::wstring(item.begin(), item.end())})) {
        Fail(std::string("a drop on ") + field + " was not taken");
    }
}

void SoakSession::StartAndType(const EventDraws& draws) {
    const bool started = Reachable("CmdStart") && Click(Named("CmdStart"));
    Note(started ? "click CmdStart, then type at once" : "start: the button is not reachable");
    // A box that came at once (a refusal, a quick end) would take the typing.
    if (SomethingBesideTheMainWindow()) {
        Note("type: a box came first");
        return;
    }
    TypeSomething(draws);
}

void SoakSession::SelectSomeBank(const EventDraws& draws) {
    HWND list = Named("LstFiles");
    const LRESULT count = Query(list, LB_GETCOUNT);
    if (!Reachable("LstFiles") || count <= 0) {
        Note("select: no bank list");
        return;
    }
    const int index = static_cast<int>(Below(draws.target, static_cast<std::uint32_t>(count)));
    Note("select bank " + std::to_string(index));
    SelectListItem(list, index);
}

void SoakSession::PressSomeKey(const EventDraws& draws) {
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
            SetFocusTo(Named(name));
        }
    }
    const KeyChoice& choice = Keys[Below(draws.detail, static_cast<std::uint32_t>(Keys.size()))];
    UINT key = choice.key ? choice.key : 'A' + Below(draws.text, 26);
    Modifier modifier = choice.modifier;
    std::string name = choice.key ? choice.name : choice.name + (" " + std::string(1, char(key)));
    // A box that came meanwhile would take the key for itself.
    HWND focus = FocusedControl(main);
    if (!IsEnabled(main) || (focus && ::GetAncestor(focus, GA_ROOT) != main)) {
        Note("key " + name + ": the form takes no keys now");
        return;
    }
    const std::string focusName = ControlName(focus);
    if ((key == VK_RETURN || key == VK_SPACE) && OneOf(focusName, NotToPress)) {
        name = "Tab (not " + name + " on " + focusName + ")";
        key = VK_TAB;
        modifier = Modifier::None;
    }
    Note("key " + name + (focusName.empty() ? "" : " in " + focusName));
    PressKey(main, key, modifier);
    // Enter or Space on a "..." button opens its picker, cancelled within this event: it may
    // show only after the key has been handled.
    if ((key == VK_RETURN || key == VK_SPACE) &&
        (focusName == "CmdParcour" || focusName == "CmdParcour2")) {
        CancelPickerOf(focusName);
    }
}

void SoakSession::OpenAndCancelPicker(const EventDraws& draws) {
    const std::string button = Below(draws.target, 2) == 0 ? "CmdParcour" : "CmdParcour2";
    if (!Reachable(button)) {
        Note("picker: " + button + " is not shown");
        return;
    }
    Note("picker " + button);
    Click(Named(button));
    CancelPickerOf(button);
}

void SoakSession::OpenAndCloseAbout() {
    if (!Reachable("CmdAbout")) {
        Note("About: the button is not reachable");
        return;
    }
    Note("About, opened and closed");
    Click(Named("CmdAbout"));
    HWND about = WaitForWindow(kvb->Id(), "FrmAbout");
    if (!about) {
        Fail("the About box did not open");
        return;
    }
    // Only hidden: a message box that came just before the click may still hold the form.
    if (!CloseForm(about) || !WaitUntil([&] { return !IsVisible(about); })) {
        Fail("the About box did not close");
    }
}

void SoakSession::LogOff() {
    Note("logoff");
    // KVB may be in a box at that moment, where the session's end reaches it all the same.
    // While it copies the game's files or the toolkit runs, it holds the logoff off; the forms
    // and end-to-end tests check when it does.
    switch (EndSession(main)) {
    case SessionEndAnswer::Ended:
        break;
    case SessionEndAnswer::HeldOff:
        Note("logoff held off");
        break;
    case SessionEndAnswer::NoAnswer:
        Fail("KVB did not answer the end of the session");
        break;
    }
}

void SoakSession::LeaveKvb(std::uint32_t draw) {
    switch (Below(draw, 4)) {
    case 0:
        Note("close box");
        CloseForm(main);
        break;
    case 1:
        Note("Alt+F4");
        PressAltF4(main);
        break;
    case 2:
        Note("click CmdQuit");
        Click(Named("CmdQuit"));
        break;
    default:
        Note("notify CmdQuit clicked");
        NotifyClicked(Named("CmdQuit"));
        break;
    }
}

} // namespace kvb::e2e::soak
