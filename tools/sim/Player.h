// A scripted player: it looks at the running game as a player looks at the screen (the board,
// the track, the money, the popups) and acts only as a player can, with taps, drags, the wheel
// and the back key handed to the app as its platform would hand them. So every rule it meets is
// the game's own, and a recording of its input replays in the window.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Policy.h"
#include "engine/math/Vec.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {
class Component;
}

namespace game {
class Place;
}

namespace sim {

// What the player did, when (simulated seconds from the start).
enum class Did { Merge, Buy, OpenBox, Run, CallBack, Sell, Advert };
struct Deed {
  double at = 0;
  Did what = Did::Merge;
  std::string kind;  // the hamster kind concerned, when there is one
};

// The income per second just before a merge (the first of a chain) and once the merged
// hamsters rest or run again, the track filled as far as the board allows.
// A merge that takes two runners into one leaves a slot free, and the track without its bonus
// for being full, until the player has a hamster to fill it: the flags say when it was full.
struct MergeIncome {
  double at = 0;
  double before = 0, after = 0;
  bool fullBefore = false, fullAfter = false;
};

class Player {
 public:
  using Inject = std::function<void(engine::PlatformEvent)>;
  Player(Policy policy, std::uint64_t seed, Inject inject);

  // Called before each frame the game runs, with the simulated time: hands this frame's input
  // to the app.
  void BeforeFrame(double now);
  // No gesture under way: the game may be closed without cutting one short.
  bool Idle() const { return frames_.empty(); }
  // The next look comes at once (a session starts).
  void LookNow() { nextLook_ = 0; }

  const std::vector<Deed>& Deeds() const { return deeds_; }
  const std::vector<MergeIncome>& MergeIncomes() const { return mergeIncomes_; }
  int Adverts() const { return adverts_; }

 private:
  // One decision: the first of these that finds something to do queues its gesture.
  void Look(double now);
  bool WatchAdvert(double now);
  bool AnswerPopup(double now);
  bool ShopStep(double now);
  bool OpenBox(double now);
  bool Merge(double now);
  bool Run(double now);
  bool SpeedBoost(double now);
  bool Buy(double now);
  bool SellForRoom(double now);
  // Every hamster rests or runs: nothing is moving between the board and the track.
  bool Settled() const;

  // Gestures, each a frame's input after another.
  void Tap(engine::Vec2 screen);
  void TapUi(const engine::Component* control);
  void Drag(engine::Vec2 from, engine::Vec2 to);
  void Back();
  void Wheel(engine::Vec2 screen, float notches);
  engine::Vec2 ScreenOf(const game::Place& place) const;
  engine::Vec2 ScreenOfWorld(engine::Vec3 world) const;
  void Note(double now, Did what, std::string kind = {});
  double Think();

  Policy policy_;
  std::mt19937_64 rng_;
  Inject inject_;
  std::deque<std::vector<engine::PlatformEvent>> frames_;
  double nextLook_ = 0;
  // An advert asked for: since when (it may take a moment to come) and since when on screen.
  std::optional<double> advertAsked_, advertShown_;
  // A shop purchase under way: the row's kind and which of its buttons.
  enum class ShopButton { Buy, Discount, Free };
  struct ShopPlan {
    std::string id;
    ShopButton button = ShopButton::Buy;
    int wheels = 0;
    bool tapped = false;
  };
  std::optional<ShopPlan> shop_;
  std::string lastShopLook_;
  std::set<std::string> offersTaken_;  // "best row button" of the offers taken  // the best kind
                                       // when the shop's offers were last looked at
  std::optional<MergeIncome> merging_;
  std::vector<Deed> deeds_;
  std::vector<MergeIncome> mergeIncomes_;
  int adverts_ = 0;
};

}  // namespace sim
