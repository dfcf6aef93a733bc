/*
 * Shows one decoration in a popup, either as a celebration or as a plain second look. PopShow
 * checks the popup line's arguments and ends in the same Show that the album calls directly. Show
 * resets whatever the last opening left behind, then either starts the timed GetNewItem routine or
 * goes straight to the resting pose. IsNew is remembered until Hide, which uses it to decide
 * whether the album closes too.
 */
#include "game/album/PopupNewItem.h"

#include <fmt/format.h>

#include <any>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/assets/ResourceStation.h"
#include "game/presentation/BackgroundSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/tables/LocalizationTable.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

constexpr const char* IconAtlas = "SpriteAtlas/BackgroundIconAtlas.atlas.json";

void Play(engine::Animator* animator, const char* state) {
  // A template may lack the animator or one of its states; the popup then opens without that
  // movement.
  if (animator && animator->HasState(state)) animator->Play(state);
}

}  // namespace

engine::Task<void> PopupNewItem::PopShow(PopupArgs parameters) {
  // The pointer form of any_cast gives null for a wrong type, so a wrong type and a wrong count
  // end in the same PopupError.
  const eFeatureDeco* deco =
      parameters.size() == 2 ? std::any_cast<eFeatureDeco>(&parameters[0]) : nullptr;
  const bool* isNew = parameters.size() == 2 ? std::any_cast<bool>(&parameters[1]) : nullptr;
  if (!deco || !isNew) throw PopupError("the new-item popup takes a decoration and a flag");
  // Plain values are carried across the wait below, not pointers into the arguments.
  const eFeatureDeco furniture = *deco;
  const bool fresh = *isNew;
  auto fetch = UIStation::Canvas<PopupNewItem>();
  PopupNewItem* popup = co_await fetch;
  popup->Show(furniture, fresh);
}

void PopupNewItem::OnEnable() {
  if (bound_) return;
  bound_ = true;
  engine::Node* root = &GetNode();
  AnimatorNew = UIStation::Find<engine::Animator>(root, paths_.card);
  AnimatorAddItem = UIStation::Find<engine::Animator>(root, paths_.item);
  ImageItem = UIStation::Find<engine::UiImage>(root, paths_.itemImage);
  TextName = UIStation::Find<engine::UiText>(root, paths_.name);
  TextMoneyAddTip = UIStation::Find<engine::UiText>(root, paths_.tip);
  ButtonX = UIStation::Find<engine::UiButton>(root, paths_.close);
  ParticleStar = root->Find(paths_.stars);
  if (!ParticleStar) engine::Log::Error(fmt::format("{} is null", paths_.stars));
  if (TextMoneyAddTip) {
    engine::TextSettings settings = TextMoneyAddTip->Settings();
    settings.font = LocalizationTable::FontNum();
    TextMoneyAddTip->SetSettings(settings);
  }
  if (ButtonX) closeClick_ = ButtonX->OnClick().Connect([this] { Close(); });
  // The stars play by being switched on, so they stay off until a new decoration is shown.
  StopStars();
}

void PopupNewItem::OnDestroy() {
  closeClick_.Dispose();
  reveal_.Dispose();
}

void PopupNewItem::Show(eFeatureDeco furniture, bool isNew) {
  GUIBase::Show();
  Furniture = furniture;
  IsNew = isNew;
  // Back to the waiting pose, so that the pop starts from its beginning when the popup is used
  // again.
  Play(AnimatorNew, State_Wait);
  const std::string name = DecoName(furniture);
  if (ImageItem) ImageItem->LoadSprite(IconAtlas, name);
  if (TextName)
    TextName->SetText(ResourceStation::Table<LocalizationTable>().LocalizationText(
        fmt::format("NewItem_{}", name)));
  // A reveal left from an earlier Show would go on to play its later steps over this one. The
  // stars go off too, so that switching them on again restarts their clips.
  reveal_.Dispose();
  StopStars();
  if (isNew) {
    MusicSystem::Instance().PlaySound(SoundName::NewItem);
    Play(AnimatorAddItem, Item_Wait);
    reveal_ = StartRoutine(GetNewItem());
    if (ParticleStar) ParticleStar->SetActive(true);
  } else {
    MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
    ShowOldItem();
  }
}

// The card pops at once, the item at 0.3 s, and the idle bob begins at 0.9 s (ShowDelay +
// ItemTime).
engine::Task<void> PopupNewItem::GetNewItem() {
  Play(AnimatorNew, State_Show);
  co_await engine::WaitSeconds(ShowDelay);
  Play(AnimatorAddItem, Item_Show);
  co_await engine::WaitSeconds(ItemTime);
  Play(AnimatorAddItem, Item_Idle);  // popped in, it settles into its gentle bob
}

// No waits and no item pop: the card appears with the item already in its idle state.
void PopupNewItem::ShowOldItem() {
  Play(AnimatorNew, State_Show);
  Play(AnimatorAddItem, Item_Idle);
}

void PopupNewItem::StopStars() {
  if (ParticleStar) ParticleStar->SetActive(false);
}

void PopupNewItem::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupNewItem::Hide() {
  // A repeated call must not close the album or play the greeting a second time.
  if (!IsOpen()) return;
  reveal_.Dispose();
  GUIBase::Hide();
  // An old decoration was opened from the album, so only this popup closes and the album stays.
  if (!IsNew) return;
  StopStars();
  // Back to the meadow, where the new decoration greets the player.
  UIStation::HidePopup(eUI::Album);
  // Without a background in the scenes the greeting is skipped.
  if (BackgroundSystem* background = BackgroundSystem::FindInScenes())
    background->ShiningNewBackground(Furniture);
}

}  // namespace game
