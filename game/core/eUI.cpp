/*
 * Names popups through a table that pairs each eUI member with its spelling.
 */
#include "game/core/eUI.h"

#include "game/core/EnumNames.h"

namespace game {
namespace {
// The values have gaps (9 then 11, 15 then 99), so rows carry their value instead of relying on
// position; a new member needs its own row.
constexpr NamedValue<eUI> kNames[] = {
    {eUI::None, "None"},
    {eUI::Shop, "Shop"},
    {eUI::Album, "Album"},
    {eUI::Share, "Share"},
    {eUI::NewHamster, "NewHamster"},
    {eUI::LevelUp, "LevelUp"},
    {eUI::Option, "Option"},
    {eUI::Rate, "Rate"},
    {eUI::Offline, "Offline"},
    {eUI::AdsUpgrade, "AdsUpgrade"},
    {eUI::NoSpace, "NoSpace"},
    {eUI::Quit, "Quit"},
    {eUI::SpeedUp, "SpeedUp"},
    {eUI::AdsProfit5X, "AdsProfit5X"},
    {eUI::NewItem, "NewItem"},
    {eUI::Loading, "Loading"},
};
}  // namespace

std::string_view ToString(eUI ui) {
  return NameIn(kNames, ui, "?");
}

}  // namespace game
