/*
 * Wires the album button to its popup and keeps an attention mark and a glow in step with
 * uncollected decorations. Bind finds the parts and starts the first check; ShowTip can be called
 * again whenever the answer may have changed. The check runs as a routine because the hamster
 * table has to load before the milestones can be worked out.
 */
#include "game/hud/CanvasBottomRight.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/album/AlbumSystem.h"
#include "game/assets/ResourceStation.h"
#include "game/presentation/MusicSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"

namespace game {

void CanvasBottomRight::Bind() {
  RectTransformAlbum = Part<engine::RectTransform>(AlbumPath);
  ButtonAlbum = Part<engine::UiButton>(AlbumPath);
  RectTransformLight = Part<engine::RectTransform>(LightPath);
  mark_ = GetNode().Find(MarkPath);
  light_ = GetNode().Find(LightPath);
  Hook(ButtonAlbum, [] {
    MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
    RaisePopup(eUI::Album);
  });
  ShowTip();
}

void CanvasBottomRight::ShowTip() {
  // A check still waiting for the table is dropped, so a single routine sets the mark and the
  // glow.
  tip_.Dispose();
  tip_ = StartRoutine(ShowTipRoutine());
}

engine::Task<void> CanvasBottomRight::ShowTipRoutine() {
  if (!HamsterTable_) {
    auto load = ResourceStation::LoadJson<HamsterTable>();
    HamsterTable_ = co_await load;
  }
  const bool waiting = NewDecorationWaiting();
  if (mark_) mark_->SetActive(waiting);
  if (light_) light_->SetActive(waiting);
}

// Reads HamsterTable_ without a test, so it must run after the load in ShowTipRoutine.
bool CanvasBottomRight::NewDecorationWaiting() const {
  PlayerDataSystem& data = PlayerDataSystem::Instance();
  return AlbumSystem::AnyGift(AlbumSystem::MilestonesFor(
      *HamsterTable_, data.NowScene(),
      [&data](const std::string& id) { return data.HaveHamster(id); }, data.FeatureDeco()));
}

bool CanvasBottomRight::IsTipShown() const {
  return mark_ && mark_->ActiveSelf();
}

void CanvasBottomRight::UpdateDPI(const DpiValue& value) {
  SetY(RectTransformAlbum, value.ButtonAlbumY);
  SetY(RectTransformLight, value.ButtonAlbumY);
}

}  // namespace game
