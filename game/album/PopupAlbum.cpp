/*
 * Runs the album screen: a grid of the stage's hamsters and a bar of gifts. The first OnEnable
 * finds the parts, sets up the bar and starts a routine that adds the grid's entries one after
 * another, so the album can be on screen before the grid is full. Show refreshes both halves from
 * the player data, and a tap on the bar goes through DoOpenGift, which claims the gift if it is
 * new and opens the new-item popup. MarksRefresh is emitted whenever the main screen's album marks
 * may have changed.
 */
#include "game/album/PopupAlbum.h"

#include <fmt/format.h>

#include <bit>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiText.h"
#include "game/album/AlbumSystem.h"
#include "game/album/ElementAlbum.h"
#include "game/album/PopupNewItem.h"
#include "game/assets/PoolSystem.h"
#include "game/assets/ResourceStation.h"
#include "game/presentation/BackgroundSystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/LocalizationTable.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

// Null is allowed because a part missing from the template stays null in its array, as does the
// first slot's line.
void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

engine::Task<void> PopupAlbum::PopShow(PopupArgs) {
  auto fetch = UIStation::Canvas<PopupAlbum>();
  PopupAlbum* popup = co_await fetch;
  popup->Show();
}

void PopupAlbum::OnEnable() {
  // The popup may be enabled again on a later opening; a second pass would connect the clicks
  // twice and build a second grid.
  if (bound_) return;
  bound_ = true;
  engine::Node* root = &GetNode();
  RectTransformGroup = UIStation::Find<engine::RectTransform>(root, paths_.group);
  ScrollRectAlbum = UIStation::Find<engine::UiScrollView>(root, paths_.list);
  ButtonX = UIStation::Find<engine::UiButton>(root, paths_.close);
  if (ButtonX) hooks_.Add(ButtonX->OnClick().Connect([this] { Close(); }));
  BuildMilestones();
  // The handle is kept so that OnDestroy can stop a build that is still waiting for an entry.
  building_ = StartRoutine(BuildEntries());
}

void PopupAlbum::OnDestroy() {
  // The click handlers capture this, so they are disconnected before the popup goes.
  hooks_.Clear();
  building_.Dispose();
}

void PopupAlbum::BuildMilestones() {
  engine::Node* bar = GetNode().Find(paths_.milestones);
  if (!bar) {
    engine::Log::Error(fmt::format("{} is null", paths_.milestones));
    return;
  }
  for (int k = 1; k <= GiftCount; ++k) {
    const std::size_t i = std::size_t(k - 1);
    engine::Node* slot = bar->Find(fmt::format("Slot{}", k));
    if (!slot) {
      engine::Log::Error(fmt::format("Slot{} is null", k));
      // The other slots are still set up; this one's pointers stay null and RefreshFurniture
      // passes over them.
      continue;
    }
    const std::string deco = DecoName(BackgroundSystem::kAll[i]);
    if (k >= 2) LineOns[i] = slot->Find(LinePath);
    Circles[i] = slot->Find(CirclePath);
    CircleNo[i] = UIStation::Find<engine::UiText>(slot, CircleNoPath);
    if (CircleNo[i]) {
      engine::TextSettings settings = CircleNo[i]->Settings();
      settings.font = LocalizationTable::FontNum();
      CircleNo[i]->SetSettings(settings);
      CircleNo[i]->SetText(std::to_string(AlbumSystem::LevelPerGift * k));
    }
    // Both the gift and the icon are named after the decoration, which a tap reads back.
    for (auto [node, path] : {std::pair{&ItemImgs[i], ItemPath}, {&GiftIcons[i], GiftPath}}) {
      engine::UiButton* button = UIStation::Find<engine::UiButton>(slot, path);
      if (!button) continue;
      *node = &button->GetNode();
      (*node)->SetName(deco);
      // Copied so that the handler holds the node itself and not the loop's pointer into the
      // array.
      engine::Node* clicked = *node;
      hooks_.Add(button->OnClick().Connect([this, clicked] { StartRoutine(DoOpenGift(clicked)); }));
    }
    if (ItemImgs[i])
      if (auto* icon = ItemImgs[i]->GetComponent<engine::UiImage>())
        icon->LoadSprite("SpriteAtlas/BackgroundIconAtlas.atlas.json", deco);
  }
}

// Lays the entries out row by row, with y as the distance from the content's top to the current
// row. Each entry is checked as it arrives, because a Show that ran earlier could not reach it.
engine::Task<void> PopupAlbum::BuildEntries() {
  engine::RectTransform* content = ScrollRectAlbum ? ScrollRectAlbum->Content() : nullptr;
  if (!content) co_return;
  const std::vector<std::string> ids = ResourceStation::Table<HamsterTable>().GetStageHamsterList(
      PlayerDataSystem::Instance().NowScene());
  float y = Padding, rowHeight = 0;
  const int columns = Columns > 0 ? Columns : 1;
  for (std::size_t n = 0; n < ids.size(); ++n) {
    auto get = PoolSystem::Instance().Get<ElementAlbum>(
        eBundle::Element, "ElementAlbum", sFileExtension::Prefab, &content->GetNode());
    ElementAlbum* entry = co_await get;
    if (!entry) co_return;  // logged by the pool: a template without its entry
    engine::RectTransform& rect = engine::RequireRectTransform(entry->GetNode());
    const int column = int(n) % columns;
    // A new row starts at every multiple of the column count: with 3 columns, at entries 3, 6 and
    // so on. It moves down by the height of the row just finished.
    if (column == 0 && n > 0) y += rowHeight + Gap;
    const float width = rect.Size().x;
    rowHeight = rect.Size().y;
    // Centres the row on x = 0. With 3 columns, width 200 and gap 20 the entries stand at -220, 0
    // and 220; with 2 columns, at -110 and 110.
    const float x = (float(column) - float(columns - 1) / 2) * (width + Gap);
    rect.SetAnchoredPosition({x, -y});
    entry->SetData(ids[n]);
    entry->CheckHave();
    ElementAlbums.push_back(entry);
  }
  // The scroll height covers the last row and the lower padding. Two rows 240 high with gap and
  // padding 20 give 280 + 240 + 20 = 540; an empty list gives just the two paddings, 40.
  content->SetSize({content->Size().x, y + rowHeight + Padding});
  entriesReady_ = true;
}

void PopupAlbum::Show() {
  GUIBase::Show();
  if (RectTransformGroup) ShowPopupScale(RectTransformGroup->GetNode());
  // Kinds and decorations may have been gained since the last opening, so both halves are read
  // afresh.
  CheckHave();
  RefreshFurniture();
  AlbumSystem::Instance().MarksRefresh.Emit();
}

void PopupAlbum::CheckHave() {
  for (ElementAlbum* entry : ElementAlbums) entry->CheckHave();
}

void PopupAlbum::RefreshFurniture() {
  const AlbumSystem::Milestones states = AlbumSystem::PlayerMilestones();
  for (std::size_t i = 0; i < std::size_t(GiftCount); ++i) {
    // Gift and Claimed both count as reached: the line replaces the circle, and exactly one of the
    // gift and the icon is shown.
    const bool reached = states[i] != eMilestone::Locked;
    SetShown(LineOns[i], reached);
    SetShown(Circles[i], !reached);
    SetShown(ItemImgs[i], states[i] == eMilestone::Claimed);
    SetShown(GiftIcons[i], states[i] == eMilestone::Gift);
  }
}

engine::Task<void> PopupAlbum::DoOpenGift(engine::Node* clicked) {
  const std::string name = clicked ? clicked->Name() : std::string();
  engine::Log::Info(name);
  const std::optional<eFeatureDeco> deco = DecoByName(name);
  if (!deco) co_return;
  // A decoration is a single bit whose position is also its slot: the value 4 (binary 100) gives
  // index 2, the third slot. This holds as long as BackgroundSystem::kAll lists the decorations in
  // bit order.
  const std::size_t i = std::size_t(std::countr_zero(unsigned(*deco)));
  // Only a gift earned or a decoration owned opens: a tap that arrives as the bar changes
  // claims nothing early.
  const eMilestone state = AlbumSystem::PlayerMilestones()[i];
  if (state == eMilestone::Locked) co_return;
  // Taken before the claim, which moves the state on to Claimed; the popup needs to know how
  // things stood at the tap.
  const bool isNew = state == eMilestone::Gift;
  if (isNew) {
    // The claim is complete before the wait below, so a second tap while the popup is being
    // fetched finds the gift claimed and does not add it again.
    PlayerDataSystem::Instance().AddFeatureDeco(*deco);
    RefreshFurniture();
    AlbumSystem::Instance().MarksRefresh.Emit();
  }
  auto fetch = UIStation::Canvas<PopupNewItem>();
  PopupNewItem* popup = co_await fetch;
  popup->Show(*deco, isNew);
}

void PopupAlbum::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupAlbum::Hide() {
  // Closed before it leaves the line, so that the next lined-up popup, which may open at once,
  // keeps the sound effects at half volume.
  GUIBase::Hide();
  if (UIStation* station = UIStation::Find()) station->RemoveAction(kUI);
  AlbumSystem::Instance().MarksRefresh.Emit();
}

}  // namespace game
