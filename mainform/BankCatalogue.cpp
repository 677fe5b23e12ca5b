/*
 * Chooses between two constant name tables by method and fills a list box from the chosen one.
 */
#include "mainform/BankCatalogue.h"

#include <array>

namespace kvb {

namespace {

constexpr std::array<const char*, 16> StreamBanks = {
    "AA", "ADVERTS", "AMBIENCE", "BEATS", "CH", "CO", "CR", "CUTSCENE",
    "DS", "HC",      "MH",       "MR",    "NJ", "RE", "RG", "TK"};

constexpr std::array<const char*, 9> SfxBanks = {"FEET",   "GENRL",  "PAIN_A", "SCRIPT", "SPC_EA",
                                                 "SPC_FA", "SPC_GA", "SPC_NA", "SPC_PA"};

} // namespace

// The span stays valid for the whole run because the tables are static; a method other than Sfx
// gets the stream banks.
std::span<const char* const> BankNames(ToolMethod method) {
    if (method == ToolMethod::Sfx) {
        return SfxBanks;
    }
    return StreamBanks;
}

void FillBankList(gui::ListBox& list, ToolMethod method) {
    list.Clear();
    for (const char* name : BankNames(method)) {
        list.Add(name);
    }
}

} // namespace kvb
