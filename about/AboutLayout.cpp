#include "about/AboutLayout.h"

#include "about/Links.h"

#include <array>

namespace kvb {

namespace {

using gui::ControlKind;

const gui::FontSpec HeadingFont{gui::StandardFace, 16, true};
const gui::FontSpec LinkFont{gui::StandardFace, 16, false};
const gui::FontSpec AddressFont{gui::StandardFace, 13, true};

constexpr char Description[] = "DUNQ means Velmora Audio Toolkit\n"
                               "and allows you to import / export\n"
                               "Velmora Audio SFX \n" // the space is part of the text
                               "and Streams (Radio and Sounds)";

// name, kind, parent, {left, top, width, height}, text, visible, tab order, font, text colour,
// item height, word wrap, link
// clang-format off
const std::array<gui::ControlSpec, 8> Table = {{
    {"Label1", ControlKind::Label, nullptr, {48, 0, 240, 40},
     "" /* CreditLine() */, true, 0, HeadingFont, std::nullopt, 13, true},
    {"Image1", ControlKind::Image, nullptr, {8, 48, 57, 57}, "", true, 0},
    {"Memo1", ControlKind::Memo, nullptr, {72, 48, 209, 57}, Description, true, 0},
    {"Image2", ControlKind::Image, nullptr, {288, 48, 57, 57}, "", true, 0},
    {"Label4", ControlKind::Label, nullptr, {80, 114, 181, 20}, "Boardlyn Post for DUNQ", true, 0,
     LinkFont, gui::clBlue, 13, false, true},
    // 199 wide around the same centre as 80..263: the caption measures 188 pixels in the
    // fonts Windows and Wine ship, and a narrower label cuts it off.
    {"Label2", ControlKind::Label, nullptr, {72, 144, 199, 20}, "Original Manual For DUNQ", true, 0,
     LinkFont, gui::clBlue, 13, false, true},
    {"Label6", ControlKind::Label, nullptr, {23, 170, 311, 16}, links::ToolkitHome, true, 0,
     AddressFont, gui::clBlue, 13, false, true},
    {"Label3", ControlKind::Label, nullptr, {95, 194, 154, 16}, links::MakerSite, true, 0,
     AddressFont, gui::clBlue, 13, false, true},
}};
// clang-format on

// The links are called by their texts, the pictures by what they show.
const std::array<gui::AccessibleNameSpec, 7> Names = {{
    {"Memo1", L"Description"},
    {"Image1", L"Loudspeaker", gui::AccessibleRole::Picture},
    {"Image2", L"Record", gui::AccessibleRole::Picture},
    {"Label4", nullptr, gui::AccessibleRole::Link},
    {"Label2", nullptr, gui::AccessibleRole::Link},
    {"Label6", nullptr, gui::AccessibleRole::Link},
    {"Label3", nullptr, gui::AccessibleRole::Link},
}};

} // namespace

std::span<const gui::ControlSpec> AboutControls() {
    return Table;
}

std::span<const gui::AccessibleNameSpec> AboutControlNames() {
    return Names;
}

std::string CreditLine(const std::string& version) {
    return version.empty() ? std::string(CreditLineStart) + CreditLineEnd
                           : std::string(CreditLineStart) + " " + version + CreditLineEnd;
}

} // namespace kvb
