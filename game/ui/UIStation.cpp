/*
 * Loads each popup once, keeps it by member and shows it directly or through the line. Fetch
 * answers from collection_, or else joins or starts a load in loading_, and LoadPopup moves the
 * finished popup into collection_. Open shows what Fetch brings; AddToLine hands the member's
 * PopShow to the line, which calls RunLineAction when the turn comes. Awake has to come first, as
 * it sets up the two canvases and the line.
 */
#include "game/ui/UIStation.h"

#include <fmt/format.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "game/presentation/CanvasProfile.h"
#include "game/presentation/DpiSystem.h"

namespace game {

UIStation::UIStation() = default;
UIStation::~UIStation() = default;

void UIStation::Awake() {
  engine::Node& node = GetNode();
  enableCanvas_ = &node;
  canvas_ = node.GetComponent<engine::Canvas>();
  // A station made on demand (no scene holds one) brings its own canvas and hidden node.
  if (!canvas_) canvas_ = &node.AddComponent<engine::Canvas>(kSortOrder);
  disableCanvas_ = node.Find("Disable");
  if (!disableCanvas_) disableCanvas_ = &node.AddChild("Disable");
  disableCanvas_->SetActive(false);  // nothing under it is drawn or touched
  uiLineUp_ = std::make_unique<UiLineUp>(*this);
}

void UIStation::OnEnable() {
  DpiSystem::Instance().Register(this);
}

void UIStation::OnDestroy() {
  if (DpiSystem::HasInstance()) DpiSystem::Instance().UnRegister(this);
}

bool UIStation::HaveAnyPopupOpen() const {
  // "Disable" is itself a child, so 1 means no popup and 2 means one; another node put straight
  // under the station would count as a popup too.
  return GetNode().ChildCount() > 1;
}

void UIStation::UpdateDPI(const DpiValue& value) {
  if (canvas_) ApplyProfileResolution(*canvas_, value);
}

bool UIStation::IsExist(eUI ui) {
  UIStation* station = Find();
  return station && station->collection_.count(ui) != 0;
}

bool UIStation::IsPopupOpen(eUI ui) {
  UIStation* station = Find();
  if (!station) return false;
  const auto& collection = station->collection_;
  auto it = collection.find(ui);
  return it != collection.end() && it->second->IsOpen();
}

void UIStation::HidePopup(eUI ui) {
  UIStation* found = Find();
  if (!found) return;
  UIStation& station = *found;
  auto it = station.collection_.find(ui);
  if (it == station.collection_.end()) return;
  // Hide takes an open popup off the line itself; a closed one never gets that call, so its entry
  // is removed here.
  if (it->second->IsOpen())
    it->second->Hide();
  else
    station.RemoveAction(ui);
}

engine::Task<GUIBase*> UIStation::Fetch(eUI ui) {
  if (auto it = collection_.find(ui); it != collection_.end()) co_return it->second;
  // Two askers of one popup before it has loaded share its one load.
  auto it = loading_.find(ui);
  // A finished load with no popup in collection_ did not succeed, so the next asker starts a new
  // one in its place.
  if (it == loading_.end() || it->second.IsDone())
    it = loading_.insert_or_assign(ui, LoadPopup(this, GetNode().Lifetime(), ui)).first;
  // Waits on a copy, because the map's entry may be replaced meanwhile.
  engine::Task<GUIBase*> load = it->second;
  GUIBase* popup = co_await load;
  co_return popup;
}

// The load can outlast the station: self may dangle after the wait, so life is checked before self
// is used again.
engine::Task<GUIBase*> UIStation::LoadPopup(UIStation* self, std::weak_ptr<void> life, eUI ui) {
  if (!UIAttributes::GetClassType(ui))
    throw PopupError(fmt::format("no popup class for {}", ToString(ui)));
  auto load = engine::AsChild(Load<GUIBase>(UIAttributes::GetFileName(ui)));
  GUIBase* popup = co_await load;
  if (life.expired())
    throw PopupError(fmt::format("the station went while {} loaded", ToString(ui)));
  // The popup gets its canvases before it enters collection_, where Fetch hands it out to be
  // shown.
  popup->SetAbleCanvas(self->enableCanvas_, self->disableCanvas_);
  self->collection_[ui] = popup;
  co_return popup;
}

bool UIStation::EscapeDo() {
  // The one shown last is the last open one in hierarchy order; closed ones are under the
  // inactive "Disable" and are not collected.
  const std::vector<GUIBase*> popups = GetNode().GetComponentsInChildren<GUIBase>();
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    if (!(*it)->IsOpen()) continue;
    (*it)->EscapeDo();
    // The key counts as taken even if the popup ignores it, as PopupLoading does, so no popup
    // below gets it.
    return true;
  }
  return false;
}

void UIStation::RunLineAction(eUI ui, const LineAction& action, const PopupArgs& args) {
  // The lambda captures nothing: its arguments are copied into the coroutine, while captures would
  // die with the lambda after this statement. The copies also outlive the line's entry, which
  // RemoveAction erases.
  StartRoutine(
      [](UIStation* self, eUI member, LineAction run, PopupArgs arguments) -> engine::Task<void> {
        try {
          // AddToLine accepts a member without a class, and its empty action ends here.
          if (!run) throw PopupError(fmt::format("no popup class for {}", ToString(member)));
          auto shown = engine::AsChild(run(std::move(arguments)));
          co_await shown;
        } catch (const engine::TaskCancelled&) {
          // Cancelling is not logged as a failure and does not move the line on.
          throw;
        } catch (const std::exception& e) {
          // A popup that cannot open must not hold up every later one for the rest of the run.
          engine::Log::Error(fmt::format("popup {} could not be opened, so it leaves the line: {}",
                                         ToString(member), e.what()));
          self->RemoveAction(member);
        }
      }(this, ui, action, args));
}

void UIStation::AddToLine(eUI ui, PopupArgs args) {
  // PopShow is looked up now, so a class that joins later does not reach an entry already waiting.
  uiLineUp_->AddToLine(ui, {UIAttributes::PopShow(ui), std::move(args)});
}

engine::Task<bool> UIStation::Open(eUI ui) {
  try {
    auto fetch = engine::AsChild(Fetch(ui));
    GUIBase* popup = co_await fetch;
    popup->Show();
    co_return true;
  } catch (const engine::TaskCancelled&) {
    // A cancelled Open throws on; false is kept for a popup that failed.
    throw;
  } catch (const std::exception& e) {
    engine::Log::Error(fmt::format("popup {} could not be opened: {}", ToString(ui), e.what()));
    co_return false;
  }
}

}  // namespace game
