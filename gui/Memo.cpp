/*
 * Shows a list of lines in a read-only multiline EDIT control and reads them back, with a carriage
 * return and line feed as the separator in both directions.
 */
#include "gui/Memo.h"

#include <windows.h>

namespace kvb::gui {

namespace {
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i ? "\r\n" : "") + lines[i];
    }
    return text;
}
} // namespace

Memo::Memo(Control& parent, std::string name, Rect bounds, const std::vector<std::string>& lines)
    : Control(&parent, std::move(name), bounds, 0) {
    CreateChild({"EDIT", ES_MULTILINE | ES_READONLY | ES_CENTER, 0}, JoinLines(lines));
}

std::vector<std::string> Memo::Lines() const {
    std::vector<std::string> lines;
    const std::string text = Text();
    std::size_t start = 0;
    // For "a\r\nbc" the separator is found at 1, "a" is stored and start moves to 3; the rest,
    // "bc", is added after the loop. Empty text therefore gives one empty line, not none.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace kvb::gui
