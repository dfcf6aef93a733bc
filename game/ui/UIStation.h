#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/assets/ResourceStation.h"
#include "game/core/SingletonMono.h"
#include "game/presentation/DpiValue.h"
#include "game/ui/GUIBase.h"
#include "game/ui/UIAttributes.h"
#include "game/ui/UiLineUp.h"

namespace engine {
class Canvas;
}

namespace game {

// A popup that could not be fetched: no class for the member, no template, or a template
// without the popup's component.
struct PopupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The popup station: one scene object in the game scene, the root canvas of every popup. It
// loads each popup on first use from the UI bundle and keeps it for the run, opens and closes
// popups by moving them between itself and its hidden child "Disable", keeps the popup line,
// takes the back key for the popup shown last, and tells its observers whether any popup is
// open. Whatever raises a popup asks the station found in the scene (Find): a bare service in a
// test has none, and asking then does nothing.
class UIStation : public engine::Component, public SingletonMono<UIStation> {
 public:
  UIStation();
  ~UIStation() override;

  // Popups draw over the HUD's canvas; the house advert over them.
  static constexpr int kSortOrder = 100;

  std::string AppVertion;  // the version text the version label shows

  // Every popup loaded so far, one per member.
  const std::map<eUI, GUIBase*>& Collection() const { return collection_; }
  engine::Node* EnableCanvas() const { return enableCanvas_; }
  engine::Node* DisableCanvas() const { return disableCanvas_; }
  UiLineUp& LineUp() { return *uiLineUp_; }
  // More children than "Disable": a popup is open (or just loaded, until its first Show or Hide).
  bool HaveAnyPopupOpen() const;

  // The popup T, loaded first if it is not yet. Fails with PopupError.
  template <class T>
  static engine::Task<T*> Canvas();
  // Fetches T and shows it; nothing reports when.
  template <class T>
  static void Show();
  // An instance of the UI bundle's template of that name under the station, and its T.
  template <class T>
  static engine::Task<T*> Load(std::string name);
  static eUI GetUIClassType(std::type_index type) { return UIAttributes::GetUIClassType(type); }
  static bool IsExist(eUI ui);
  static bool IsPopupOpen(eUI ui);
  // Open: its Hide runs. Loaded and closed: it leaves the line. Not loaded: nothing.
  static void HidePopup(eUI ui);
  // The child of rect at path and its T; logged and null when either is missing.
  template <class T>
  static T* Find(engine::Node* rect, const std::string& path);
  using SingletonMono<UIStation>::Find;  // the station itself, if the scenes hold one

  // The member's popup, loaded first if need be.
  engine::Task<GUIBase*> Fetch(eUI ui);

  // Lining up with an action of one's own: LineUp().AddToLine(ui, {action, arguments}).
  void RemoveAction(eUI ui) { uiLineUp_->RemoveAction(ui); }
  // The back key: the open popup shown last takes it. False when none is open.
  bool EscapeDo();
  // Runs a lined-up popup's action; one that fails leaves the line, named in the log, and the
  // next one opens.
  void RunLineAction(eUI ui, const LineAction& action, const PopupArgs& args);

  // Whether any popup is open, told through the observer's SwitchObserver: an observer is added
  // once and hears the present state at once, with every other observer.
  template <class O>
  void RegisterUIOpen(O* observer) {
    observers_.Connect(observer, &O::SwitchObserver);
    NotifyUIOpen(HaveAnyPopupOpen());
  }
  void UnRegisterUIOpen(const void* observer) { observers_.Disconnect(observer); }
  void NotifyUIOpen(bool haveAnyPopupOpen) { observers_.Emit(haveAnyPopupOpen); }
  // The canvas lays out for the profile's reference resolution.
  void UpdateDPI(const DpiValue& value);

  // Lines the member's popup up (once per member; the smallest member opens first, one at a
  // time). A member no popup class has joined yet is lined up too, and leaves the line with a
  // log line when its turn comes.
  void AddToLine(eUI ui, PopupArgs args);
  // Opens the popup at once, over whatever is open, outside the line; the task ends once it is
  // shown (false when it could not be loaded).
  engine::Task<bool> Open(eUI ui);

 protected:
  void Awake() override;
  // Joins the screen profile's observers and serves the popup requests from here on.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static engine::Task<GUIBase*> LoadPopup(UIStation* self, std::weak_ptr<void> life, eUI ui);

  std::map<eUI, GUIBase*> collection_;
  std::map<eUI, engine::Task<GUIBase*>> loading_;  // first loads under way, shared by their askers
  engine::Node* enableCanvas_ = nullptr;
  engine::Node* disableCanvas_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  std::unique_ptr<UiLineUp> uiLineUp_;
  engine::Signal<bool> observers_;
};

template <class T>
engine::Task<T*> UIStation::Canvas() {
  const eUI ui = GetUIClassType(typeid(T));
  auto fetch = engine::AsChild(Instance().Fetch(ui));
  GUIBase* popup = co_await fetch;
  T* t = dynamic_cast<T*>(popup);
  if (!t)
    throw PopupError("the popup of " + std::string(ToString(ui)) + " is no " + ShortTypeName<T>());
  co_return t;
}

template <class T>
void UIStation::Show() {
  Instance().StartRoutine([]() -> engine::Task<void> {
    auto fetch = Canvas<T>();
    T* popup = co_await fetch;
    popup->Show();
  }());
}

template <class T>
engine::Task<T*> UIStation::Load(std::string name) {
  auto load =
      engine::AsChild(ResourceStation::LoadInstance(eBundle::UI, name, &Instance().GetNode()));
  engine::Node* node = co_await load;
  T* popup = node->GetComponent<T>();
  if (!popup) {
    node->Destroy();
    throw PopupError(name + " has no " + ShortTypeName<T>());
  }
  co_return popup;
}

template <class T>
T* UIStation::Find(engine::Node* rect, const std::string& path) {
  if (!rect) {
    engine::Log::Error("Find<" + ShortTypeName<T>() + "> rect is null");
    return nullptr;
  }
  engine::Node* child = rect->Find(path);
  T* found = child ? child->GetComponent<T>() : nullptr;
  if (!found) engine::Log::Error(path + " is null");
  return found;
}

}  // namespace game
