/*
 * Records each call that would wait for a user, then runs whileOpen, and only then takes the
 * scripted answer. So whileOpen can already see the call in the record and can still queue its
 * answer. Holding off and allowing the end of a session are noted and then passed on to the real
 * host.
 */
#include "tests/support/RecordingHost.h"

#include "tests/support/TextConversion.h"

#include <windows.h>

namespace kvb::test {

void RecordingHost::RunShell(WindowRef owner, const std::string& verb, const std::wstring& file,
                             const std::string& parameters, ShowCommand show) {
    shellCalls.push_back({owner, verb, file, parameters, show});
}

std::optional<std::wstring> RecordingHost::BrowseForFolder(WindowRef owner,
                                                           const std::string& title,
                                                           const std::wstring& initialFolder) {
    pickerCalls.push_back({owner, title, initialFolder});
    if (whileOpen) {
        whileOpen();
    }
    if (pickerAnswers.empty()) {
        return std::nullopt;
    }
    // The answer is copied before pop_front destroys it. It may itself be empty, which scripts a
    // cancel ahead of later answers.
    auto answer = pickerAnswers.front();
    pickerAnswers.pop_front();
    return answer;
}

void RecordingHost::ShowMessage(WindowRef, const std::string& title, const std::wstring& text) {
    messages.push_back(title + "|" + Utf8(text));
    // This runs inside the call, so a whileOpen that opens another box is entered again.
    if (whileOpen) {
        whileOpen();
    }
}

bool RecordingHost::AskYesNo(WindowRef, const std::string& title, const std::wstring& text) {
    messages.push_back(title + "|" + Utf8(text));
    if (whileOpen) {
        whileOpen();
    }
    if (yesNoAnswers.empty()) {
        return false;
    }
    const bool yes = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return yes;
}

void RecordingHost::HoldOffSessionEnd(WindowRef owner, const std::wstring& reason) {
    sessionEndHeldOff = reason;
    Win32Host::HoldOffSessionEnd(owner, reason);
}

void RecordingHost::AllowSessionEnd(WindowRef owner) {
    sessionEndHeldOff.reset();
    Win32Host::AllowSessionEnd(owner);
}

std::wstring RecordingHost::ExecutablePath() {
    return executablePath ? *executablePath : Win32Host::ExecutablePath();
}

} // namespace kvb::test
