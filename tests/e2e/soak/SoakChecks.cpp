/*
 * Follows what KVB does and compares its visible state with what a model predicts. FollowLog takes
 * the new events from KVB's log, HappeningOf turns each into a happening of a named control, and
 * the model applies it. CheckInvariants tests that the program lives and answers, then has
 * CheckChoices compare fields, choices, caption and config.ini with the model. The log must be
 * followed before a comparison, or the model lags behind the screen. Mismatches are gathered as
 * text and end in Fail.
 */
#include "tests/e2e/soak/SoakSession.h"

#include <windows.h>

#include <iostream>

namespace kvb::e2e::soak {
namespace {

constexpr unsigned AnswerTimeoutMs = 5000; // "answers within a few seconds"

// A key without a value shows as "" in quotes and a missing key as absent, so a report tells the
// two apart.
std::string Shown(const Stored& value) {
    return value ? "\"" + *value + "\"" : "absent";
}

// An empty result means that neither button is checked; if both were, the first would win.
std::string CheckedOf(HWND first, const char* firstValue, HWND second, const char* secondValue) {
    return IsChecked(first) ? firstValue : IsChecked(second) ? secondValue : "";
}

// Where a field's selection starts and ends, as EM_GETSEL gives it.
std::pair<std::size_t, std::size_t> SelectionOf(HWND field) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    // EM_GETSEL reports the lower position first, whichever end the caret is on. The pointers
    // carry full positions, where the message's return value has only 16 bits for each.
    return {start, end};
}

const char* KindName(Happening::Kind kind) {
    switch (kind) {
    case Happening::Kind::FieldLeft:
        return "left";
    case Happening::Kind::Click:
        return "clicked";
    case Happening::Kind::ClickDone:
        return "handled";
    case Happening::Kind::Char:
        return "character";
    case Happening::Kind::Selection:
        return "selection";
    case Happening::Kind::Key:
        return "key";
    case Happening::Kind::Drop:
        return "drop";
    case Happening::Kind::StartEnabled:
        return "enabled";
    case Happening::Kind::EndSession:
        // There is no default label, so a compiler can warn about a kind left without a name; this
        // one leaves the switch for the return below.
        break;
    }
    return "session ends";
}

std::string Describe(const Happening& happening) {
    return happening.control + " " + KindName(happening.kind) + " " +
           std::to_string(happening.code) + " " + std::to_string(happening.end) +
           (happening.folder.empty() ? "" : " \"" + happening.folder + "\"");
}

} // namespace

// By the controls alone, which stay known once KVB has ended and its log is read last.
std::string SoakSession::NameOf(HWND window) const {
    // The form itself counts as a known window, so focus moving to it also counts as staying
    // within the form.
    if (window == main) {
        return "TFrmMain";
    }
    for (const auto& [name, control] : controls_) {
        if (control == window) {
            return name;
        }
    }
    // Empty means a window that is not KVB's form or one of its known controls; HappeningOf relies
    // on this to tell where the focus went.
    return {};
}

// Gives nothing for an event the model need not hear of. The control's name stands in for its
// window handle, since the model works by names.
std::optional<Happening> SoakSession::HappeningOf(const LoggedEvent& event) {
    using Kind = LoggedEvent::Kind;
    const std::string name = NameOf(event.window);
    switch (event.kind) {
    case Kind::FocusLost:
        // Only the focus moving on within the form leaves a field: a box or another program
        // taking it does not.
        if (NameOf(event.other).empty()) {
            return std::nullopt;
        }
        return Happening{Happening::Kind::FieldLeft, name};
    case Kind::Click:
        return Happening{Happening::Kind::Click, name};
    case Kind::ClickDone:
        return Happening{Happening::Kind::ClickDone, name};
    case Kind::Char:
        return Happening{Happening::Kind::Char, name, event.code};
    case Kind::Selection:
        return Happening{Happening::Kind::Selection, name, event.code, event.end};
    case Kind::KeyDown:
        return Happening{Happening::Kind::Key, name, event.code};
    case Kind::Drop: {
        // DropSomething queues the folder before it sends the drop, so a drop in the log finds its
        // entry here. An empty queue means one drop too many.
        if (dropsOnTheirWay_.empty()) {
            Fail("KVB took a drop that was never sent");
            return std::nullopt;
        }
        // Handed to the field or to its step's group box, which takes it for the step.
        const bool game = name == "GP1" || name == "TxtDossZRK";
        Happening drop{Happening::Kind::Drop, game ? "TxtDossZRK" : "TxtDoss"};
        // The oldest entry belongs to this drop: folders are matched by order alone, so each
        // logged drop must remove exactly one.
        drop.folder = dropsOnTheirWay_.front();
        dropsOnTheirWay_.pop_front();
        return drop;
    }
    case Kind::Enabled:
        // Of all controls that get enabled or disabled, only the start button matters to the
        // model.
        if (name != "CmdStart") {
            return std::nullopt;
        }
        return Happening{Happening::Kind::StartEnabled, name, event.code};
    case Kind::EndSession:
        return Happening{Happening::Kind::EndSession, "TFrmMain"};
    }
    return std::nullopt;
}

// Returns how many events were logged, including those that HappeningOf drops, so zero means that
// nothing at all was new. CheckChoices ends its rounds on that.
std::size_t SoakSession::FollowLog() {
    std::vector<LoggedEvent> events;
    // Events that were still taken are applied below even after this failure.
    if (!log_->TakeNew(events)) {
        Fail("more happened in KVB's thread than its log holds");
    }
    for (const LoggedEvent& event : events) {
        if (const std::optional<Happening> happening = HappeningOf(event)) {
            if (trace_) {
                std::cout << "soak:    in KVB: " << Describe(*happening) << std::endl;
            }
            model_->Apply(*happening);
        }
    }
    return events.size();
}

// Cheap and fundamental checks come first: a dead or hanging KVB would make each later reading of
// its controls meaningless, so those two cases return at once.
void SoakSession::CheckInvariants() {
    if (failed_) {
        return;
    }
    if (!kvb->IsRunning()) {
        Fail("KVB has ended");
        return;
    }
    DWORD_PTR ignored = 0;
    // WM_NULL asks for nothing; a reply only shows that the window's thread still handles
    // messages. Zero means that it failed or timed out.
    if (!::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, AnswerTimeoutMs, &ignored)) {
        Fail("the main window did not answer within " + std::to_string(AnswerTimeoutMs) + " ms");
        return;
    }
    const std::string caption = Text(Named("CmdStart"));
    // Accepts the captions of a running toolkit too; whether the caption fits the checked option
    // is tested in ChoiceProblems.
    if (!IsStartCaption(caption)) {
        Fail("the start button reads \"" + caption + "\"");
    }
    for (const char* step : {"GP2", "GP3", "GPX", "GP5"}) {
        const bool visible = ::IsWindowVisible(Named(step)) != FALSE;
        // Steps may appear but not vanish. The set outlives this call, so a step seen once is held
        // to that in later checks.
        if (shownSteps_.contains(step) && !visible) {
            Fail(std::string(step) + " was shown and is hidden again");
        }
        if (visible) {
            shownSteps_.insert(step);
        }
    }
    CheckChoices();
    CheckKeptFiles();
}

void SoakSession::CheckChoices() {
    if (failed_) {
        return;
    }
    // Read between two looks at the log that find nothing new, so that what is read and what
    // the model followed belong to the same moment.
    FollowLog();
    std::string problems = ChoiceProblems();
    // A nonzero count means that KVB moved on during the reading, so it is read again. If the
    // second look finds 1 event and the third none, the second reading is judged. The limit of 20
    // keeps a busy KVB from holding the test here.
    for (int round = 0; round < 20 && FollowLog() > 0; ++round) {
        problems = ChoiceProblems();
    }
    if (!problems.empty()) {
        Fail(problems);
    }
}

// Collects each mismatch on a line of its own instead of stopping at the first, so one failure
// shows the whole state.
std::string SoakSession::ChoiceProblems() const {
    std::string problems;
    const auto add = [&](const std::string& what) {
        problems += (problems.empty() ? "" : "\n") + what;
    };
    const struct {
        const char* name;
        const FieldText& expected;
    } fields[] = {{"TxtDossZRK", model_->GameField()}, {"TxtDoss", model_->WorkField()}};
    for (const auto& field : fields) {
        const std::string text = Text(Named(field.name));
        const auto [start, end] = SelectionOf(Named(field.name));
        // The model keeps the direction of a selection, the control does not report it: anchor 7
        // and caret 2 must compare as 2 to 7.
        const std::size_t from = std::min(field.expected.anchor, field.expected.caret);
        const std::size_t to = std::max(field.expected.anchor, field.expected.caret);
        if (text != field.expected.text || start != from || end != to) {
            add(std::string(field.name) + " shows \"" + text + "\" selected " +
                std::to_string(start) + " to " + std::to_string(end) +
                " where the events leave \"" + field.expected.text + "\" selected " +
                std::to_string(from) + " to " + std::to_string(to));
        }
    }
    const std::string option =
        CheckedOf(Named("OptEXTRACT"), "extract", Named("OptIMPORT"), "import");
    const std::string method = CheckedOf(Named("OptSFX"), "sfx", Named("OptSTREAM"), "stream");
    if (option != model_->Option() || method != model_->Method()) {
        add("the checked choices are \"" + option + "\" and \"" + method +
            "\" where the events leave \"" + model_->Option() + "\" and \"" + model_->Method() +
            "\"");
    }
    // Once a run has ended, the start button names the operation that is checked.
    const std::string caption = Text(Named("CmdStart"));
    if (!model_->Busy() && caption != model_->IdleCaption()) {
        add("the start button reads \"" + caption + "\" at rest, with \"" + model_->Option() +
            "\" checked");
    }
    if (const std::string stored = StoredProblems(); !stored.empty()) {
        add(stored);
    }
    return problems;
}

std::string SoakSession::StoredProblems() const {
    // A missing file reads as empty text, which has no problem of form; each key then counts as
    // absent and is compared as such.
    const std::string config = ReadFile(install.FilePath("config.ini")).value_or("");
    // The form is tested first, because ReadStoredValues skips unknown lines and lets a repeated
    // key overwrite the earlier one.
    if (const std::optional<std::string> problem = ConfigProblem(config)) {
        return "config.ini holds " + *problem + ":\n" + config;
    }
    std::string problems;
    const StoredValues read = ReadStoredValues(config);
    for (const auto& [key, expected] : model_->Stored()) {
        const auto found = read.find(key);
        // A key the reader does not know is treated like one it found no value for.
        const Stored value = found == read.end() ? std::nullopt : found->second;
        if (value != expected) {
            problems += std::string(problems.empty() ? "" : "\n") + "config.ini: " + key + " is " +
                        Shown(value) + " where the events leave " + Shown(expected);
        }
    }
    return problems;
}

} // namespace kvb::e2e::soak
