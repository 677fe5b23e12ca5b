#include "mainform/MainLayout.h"

#include <array>

namespace kvb {

namespace {

using gui::ControlKind;

// name, kind, parent, {left, top, width, height}, text, visible at start, tab order. The Tab
// order follows the steps, then the buttons from left to right.
// clang-format off
const std::array<gui::ControlSpec, 20> Table = {{
    {"GP1", ControlKind::GroupBox, nullptr, {1, 0, 323, 57}, "1 - ZRK Velmora Folder Location", true, 0},
    {"TxtDossZRK", ControlKind::Edit, "GP1", {8, 24, 257, 21}, "", true, 0},
    {"CmdParcour", ControlKind::Button, "GP1", {264, 24, 23, 20}, "...", true, 1},
    {"CmdGoDossZRK", ControlKind::Button, "GP1", {296, 24, 23, 20}, "GO", true, 2},
    {"GP2", ControlKind::GroupBox, nullptr, {1, 57, 323, 39}, "2 - Choose Your Option", false, 1},
    {"OptEXTRACT", ControlKind::RadioButton, "GP2", {40, 16, 65, 17}, "Extract", true, 0},
    {"OptIMPORT", ControlKind::RadioButton, "GP2", {224, 16, 57, 17}, "Import", true, 1},
    {"GP3", ControlKind::GroupBox, nullptr, {1, 96, 323, 57}, "3 - Import/Export Folder", false, 2},
    {"TxtDoss", ControlKind::Edit, "GP3", {8, 24, 257, 21}, "", true, 0},
    {"CmdParcour2", ControlKind::Button, "GP3", {264, 24, 23, 20}, "...", true, 1},
    {"CmdGoDoss", ControlKind::Button, "GP3", {296, 24, 23, 20}, "GO", true, 2},
    {"GPX", ControlKind::GroupBox, nullptr, {1, 153, 323, 39}, "4 - Choose Your Method", false, 3},
    {"OptSTREAM", ControlKind::RadioButton, "GPX", {40, 16, 73, 17}, "STREAM", true, 0},
    {"OptSFX", ControlKind::RadioButton, "GPX", {224, 16, 49, 17}, "SFX", true, 1},
    {"GP5", ControlKind::GroupBox, nullptr, {1, 191, 323, 209}, "5 - Choose Your File", false, 4},
    {"LstFiles", ControlKind::ListBox, "GP5", {8, 16, 310, 185}, "", true, 0},
    {"CmdStart", ControlKind::Button, nullptr, {1, 405, 80, 28}, "Extract/Import", false, 5},
    {"CmdDebug", ControlKind::Button, nullptr, {86, 405, 80, 28}, "Debug", true, 6},
    {"CmdAbout", ControlKind::Button, nullptr, {171, 405, 71, 28}, "About", true, 7},
    {"CmdQuit", ControlKind::Button, nullptr, {248, 405, 73, 28}, "Quit", true, 8},
}};
// clang-format on

// The fields and the list have no text of their own, and the two pairs of buttons the same.
const std::array<gui::AccessibleNameSpec, 7> Names = {{
    {"TxtDossZRK", L"Game folder"},
    {"CmdParcour", L"Choose the game folder"},
    {"CmdGoDossZRK", L"Open the game folder in Explorer"},
    {"TxtDoss", L"Work folder"},
    {"CmdParcour2", L"Choose the work folder"},
    {"CmdGoDoss", L"Open the work folder in Explorer"},
    {"LstFiles", L"Bank"},
}};

} // namespace

std::span<const gui::ControlSpec> MainControls() {
    // The span views the static table without copying it and takes its length from the array type,
    // so adding a row means raising the 20 there.
    return Table;
}

std::span<const gui::AccessibleNameSpec> MainControlNames() {
    return Names;
}

} // namespace kvb
