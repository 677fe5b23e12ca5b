#include "tests/e2e/soak/SoakSession.h"

#include "mainform/MainLayout.h"

#include <iostream>
#include <sstream>

namespace kvb::e2e::soak {
namespace {

constexpr unsigned SettleTimeoutMs = 60000;
// Counts the lines of Note, not events: an event that notes a focus, a key and a box uses three of
// them.
constexpr std::size_t RecentEvents = 16;

} // namespace

void SoakSession::SetUp() {
    AddToolkit();
    MakeGameFiles();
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
    workTexts_ = {work,
                  ShortForm(work),
                  work + "\\",
                  work + "\\made by start",
                  work + "\\SFX\\FEET\\not there\\deeper",
                  install.FilePath("no such folder\\deeper"),
                  "C:",
                  ""};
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
                  install.FilePath("work R&B\\notes.txt"),
                  ""};
    const std::string config = "[config]\r\ndossexportimport=" + work + "\r\n";
    WriteConfig(config);
    // KVB starts in its own folder, where it finds a relative text: so does the oracle.
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    workingFolderBefore_ = folder;
    ASSERT_TRUE(::SetCurrentDirectoryA(install.Path().c_str()));
    ASSERT_TRUE(Start());
    for (const gui::ControlSpec& row : MainControls()) {
        controls_[row.name] = Control(row.name);
    }
    log_.emplace(kvb->Id(), main);
    ASSERT_TRUE(log_->Logging());
    model_.emplace(ReadStoredValues(config),
                   DiskView{[this](const std::string& text) { return KvbShortForm(text); },
                            [](const std::string& shortForm) { return LongForm(shortForm); }});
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

void SoakSession::Drive(std::uint32_t seed, unsigned count,
                        std::optional<std::chrono::steady_clock::duration> budget, bool trace) {
    seed_ = seed;
    count_ = count;
    trace_ = trace;
    random_ = SoakRandom(seed);
    answers_ = SoakRandom(~seed);
    const auto start = std::chrono::steady_clock::now();
    const auto withinBudget = [&] {
        return !budget || std::chrono::steady_clock::now() - start < *budget;
    };
    for (eventNumber_ = 1; eventNumber_ <= count_ && !failed_ && withinBudget(); ++eventNumber_) {
        const EventDraws draws = random_.Next();
        model_->BeforeEvent();
        Event(draws);
        Settle();
        CheckInvariants();
        if (eventNumber_ % 500 == 0) {
            std::cout << "soak: " << eventNumber_ << " of " << count_ << " events" << std::endl;
        }
    }
}

void SoakSession::Finish() {
    if (failed_) {
        return;
    }
    Note("the end: runs finish, then KVB is left");
    const bool resting = WaitUntil(
        [&] {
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
    if (!pendingRuns_.empty()) {
        Fail(std::to_string(pendingRuns_.size()) + " toolkit runs ended without a report");
        return;
    }
    // One of the ways out, as the seed has it: each keeps the folders in the fields.
    model_->BeforeEvent();
    LeaveKvb(random_.Next().kind);
    if (!kvb->WaitForExit()) {
        Fail("KVB did not end when idle");
        return;
    }
    if (kvb->ExitCode() != 0u) {
        Fail("KVB ended with exit code " + std::to_string(kvb->ExitCode().value_or(0)));
        return;
    }
    FollowLog();
    model_->Close();
    if (const std::string problems = StoredProblems(); !problems.empty()) {
        Fail("after the end, " + problems);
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
