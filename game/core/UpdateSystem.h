#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/core/SingletonMono.h"
#include "game/core/iUpdate.h"

namespace game {

// The game's one per-frame dispatcher: every ticking object of the game gets its tick here,
// newest first, instead of through its own engine subscription. Survives scene loads.
class UpdateSystem : public engine::Component, public SingletonMono<UpdateSystem> {
 public:
  // Appends the object unless it is already listed.
  void AddToList(iUpdate* u);
  // Removes the object if it is listed; during a tick it is not ticked after its removal.
  void RemoveFormList(iUpdate* u);
  // One tick: from the last entry to the first, skipping inactive, then disabled entries.
  // Entries added during the tick are first ticked in the next one.
  void UpdateDo();

  bool Contains(const iUpdate* u) const;
  int Count() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  std::vector<iUpdate*> updates_;
  bool ticking_ = false;
  engine::Handle tick_;
};

}  // namespace game
