/*
 * Drives one entry of the album's grid. SetData gives it a kind, then CheckHave asks the player
 * data whether that kind has been had and keeps the answer in owned_, which sets the look and
 * decides whether a share tap does anything. SetData must come before CheckHave, as the check goes
 * by the ID it stores.
 */
#include "game/album/ElementAlbum.h"

#include "engine/scene/Node.h"
#include "engine/templates/FindComponent.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/album/AlbumSystem.h"
#include "game/assets/ResourceStation.h"
#include "game/presentation/MusicSystem.h"
#include "game/share/PopupShare.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/LocalizationTable.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

constexpr const char* HamsterAtlas = "SpriteAtlas/HamsterSpriteAtlas.atlas.json";

}  // namespace

void ElementAlbum::OnEnable() {
  Bind();
}

void ElementAlbum::OnDestroy() {
  shareClick_.Dispose();
}

void ElementAlbum::Bind() {
  if (bound_) return;
  bound_ = true;
  Image = UIStation::Find<engine::UiImage>(&GetNode(), paths_.image);
  TextLevel = UIStation::Find<engine::UiText>(&GetNode(), paths_.level);
  ButtonShare = UIStation::Find<engine::UiButton>(&GetNode(), paths_.share);
  if (TextLevel) {
    // Only the font changes; the size and other settings from the template are kept.
    engine::TextSettings settings = TextLevel->Settings();
    settings.font = LocalizationTable::FontNum();
    TextLevel->SetSettings(settings);
  }
  if (ButtonShare) shareClick_ = ButtonShare->OnClick().Connect([this] { Share(); });
}

void ElementAlbum::SetData(const std::string& id) {
  // Binding here as well lets data be set whether or not OnEnable has run; bound_ keeps the click
  // from being connected twice.
  Bind();
  ID = id;
  const HamsterTable& table = ResourceStation::Table<HamsterTable>();
  if (Image) Image->LoadSprite(HamsterAtlas, table.Asset(id));
  if (TextLevel) TextLevel->SetText(std::to_string(table.Level(id)));
}

void ElementAlbum::CheckHave() {
  owned_ = !ID.empty() && PlayerDataSystem::Instance().HaveHamster(ID);
  if (Image) Image->SetColor(owned_ ? engine::Color::Hex(0xffffff) : engine::Color::Hex(0x000000));
  // A silhouette's share is there but faded: there is nothing to show yet.
  if (ButtonShare)
    for (engine::UiImage* look :
         ButtonShare->GetNode().GetComponentsInChildren<engine::UiImage>(true))
      look->SetAlpha(owned_ ? 1.f : 0.35f);
}

void ElementAlbum::Share() {
  // CheckHave only fades the button and leaves its click connected, so a tap on a silhouette still
  // arrives and is stopped here.
  if (!owned_) return;
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  PopupShare::ShowFor(ID);
}

}  // namespace game
