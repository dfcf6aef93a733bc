/*
 * Runs the on-screen advert from enable to close. OnEnable finds the children, starts the
 * countdown and ticks each frame; Tick takes off unscaled time, earns the reward once at zero and
 * from then on only watches for the back key. Close takes effect once and destroys the node, so
 * the advert must not be used after it.
 */
#include "game/services/HouseAdvert.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/presentation/MusicSystem.h"

namespace game {

void HouseAdvert::OnEnable() {
  // Counted even when already closed, to match the decrease in OnDisable.
  ++onScreen_;
  if (closed_) return;
  engine::Node& node = GetNode();
  if (engine::Node* text = node.Find(CountdownTextPath))
    number_ = text->GetComponent<engine::UiText>();
  if (engine::Node* close = node.Find(ClosePath))
    if (auto* button = close->GetComponent<engine::UiButton>())
      click_ = button->OnClick().Connect([this] {
        MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
        Close();
      });
  // Only the first enable sets the time; disabling and enabling again goes on from the seconds
  // left.
  if (!counting_) {
    counting_ = true;
    left_ = Seconds;
    if (engine::Node* earned = node.Find(EarnedPath)) earned->SetActive(false);
  }
  ShowLeft();
  tick_ = engine::Scheduler::Current().EveryFrame([this] { Tick(); });
}

void HouseAdvert::OnDisable() {
  --onScreen_;
  tick_.Dispose();
  click_.Dispose();
}

void HouseAdvert::Tick() {
  if (closed_) return;
  engine::Engine& engine = engine::Engine::Current();
  // The back key ends the advert as the close control does, and only the advert.
  if (engine.GetInput().BackKeyDown()) {
    Close();
    return;
  }
  if (earned_) return;
  left_ -= engine.GetTime().UnscaledDeltaTime();
  if (left_ <= 0) {
    left_ = 0;
    earned_ = true;
    if (engine::Node* countdown = GetNode().Find(CountdownPath)) countdown->SetActive(false);
    if (engine::Node* earned = GetNode().Find(EarnedPath)) earned->SetActive(true);
    if (OnEarned) OnEarned();
    return;
  }
  ShowLeft();
}

void HouseAdvert::ShowLeft() {
  // Rounded up, so 14.2 seconds left reads 15 and the last fraction reads 1; the text is set only
  // when the whole number changes.
  const int whole = int(std::ceil(left_));
  if (whole == shown_ || !number_) return;
  shown_ = whole;
  number_->SetText(std::to_string(whole));
}

void HouseAdvert::Close() {
  if (closed_) return;
  // Set first, so a Close called from OnClosed returns at once.
  closed_ = true;
  tick_.Dispose();
  // Told before the object goes: the service may still look at it.
  if (OnClosed) OnClosed();
  GetNode().Destroy();
}

void RegisterHouseAdvertComponent() {
  engine::ComponentRegistry::Register(
      "HouseAdvert", [](engine::Node& n, engine::SettingsReader& s) {
        auto& advert = n.AddComponent<HouseAdvert>();
        advert.Seconds = s.Float("seconds", advert.Seconds);
        // Written as a negated range so that a NaN is refused too.
        if (!(advert.Seconds > 0 && advert.Seconds <= 120))
          s.Context().Fail("seconds", "expected a length from 0 to 120 seconds");
        for (auto [field, path] : {std::pair{"countdown", &advert.CountdownPath},
                                   {"countdownText", &advert.CountdownTextPath},
                                   {"earned", &advert.EarnedPath},
                                   {"close", &advert.ClosePath}})
          *path = engine::ChildPath(n, s, field, *path);
      });
}

}  // namespace game
