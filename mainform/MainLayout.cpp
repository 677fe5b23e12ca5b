/*
 * Holds the main window's controls as one constant table, from which TFrmMain's constructor builds
 * them and then fetches each by its name string, so a name changed here must change there too. A
 * child's row follows its group box's row, and its position counts from that box's corner. The
 * numbered steps after the first start hidden and the form's handlers reveal them: text in the
 * game folder shows GP2, Extract or Import shows GP3 and GPX, a method shows GP5, and a selected
 * bank shows CmdStart.
 */
#include "mainform/MainLayout.h"

#include <array>

namespace kvb {

namespace {

using gui::ControlKind;

// name, kind, parent, {left, top, width, height}, text, visible at start, tab order
// clang-format off
const std::array<gui::ControlSpec, 20> Table = {{
    {"GP1", ControlKind::GroupBox, nullptr, {1, 0, 323, 57}, "1 - ZRK Velmora Folder Location", true, 1},
    {"TxtDossZRK", ControlKind::Edit, "GP1", {8, 24, 257, 21}, "", true, 0},
    {"CmdParcour", ControlKind::Button, "GP1", {264, 24, 23, 20}, "...", true, 1},
    {"CmdGoDossZRK", ControlKind::Button, "GP1", {296, 24, 23, 20}, "GO", true, 2},
    {"GP2", ControlKind::GroupBox, nullptr, {1, 57, 323, 39}, "2 - Choose Your Option", false, 0},
    {"OptEXTRACT", ControlKind::RadioButton, "GP2", {40, 16, 65, 17}, "Extract", true, 1},
    {"OptIMPORT", ControlKind::RadioButton, "GP2", {224, 16, 57, 17}, "Import", true, 0},
    {"GP3", ControlKind::GroupBox, nullptr, {1, 96, 323, 57}, "3 - Import/Export Folder", false, 6},
    {"TxtDoss", ControlKind::Edit, "GP3", {8, 24, 257, 21}, "", true, 0},
    {"CmdParcour2", ControlKind::Button, "GP3", {264, 24, 23, 20}, "...", true, 1},
    {"CmdGoDoss", ControlKind::Button, "GP3", {296, 24, 23, 20}, "GO", true, 2},
    {"GPX", ControlKind::GroupBox, nullptr, {1, 153, 323, 39}, "4 - Choose Your Method", false, 7},
    {"OptSTREAM", ControlKind::RadioButton, "GPX", {40, 16, 73, 17}, "STREAM", true, 1},
    {"OptSFX", ControlKind::RadioButton, "GPX", {224, 16, 49, 17}, "SFX", true, 0},
    {"GP5", ControlKind::GroupBox, nullptr, {1, 191, 323, 209}, "5 - Choose Your File", false, 2},
    {"LstFiles", ControlKind::ListBox, "GP5", {8, 16, 310, 185}, "", true, 0},
    {"CmdStart", ControlKind::Button, nullptr, {1, 405, 80, 28}, "Extract/Import", false, 3},
    {"CmdDebug", ControlKind::Button, nullptr, {86, 405, 80, 28}, "Debug", true, 8},
    {"CmdAbout", ControlKind::Button, nullptr, {171, 405, 71, 28}, "About", true, 5},
    {"CmdQuit", ControlKind::Button, nullptr, {248, 405, 73, 28}, "Quit", true, 4},
}};
// clang-format on

} // namespace

std::span<const gui::ControlSpec> MainControls() {
    // The span views the static table without copying it and takes its length from the array type,
    // so adding a row means raising the 20 there.
    return Table;
}

} // namespace kvb
