/*
 * Serves the game's own advert through the engine's rewarded advert interface. CreateRewardedAd
 * hands out a HouseAd with the fill read at that moment; LoadAd turns the fill into a timed load,
 * an error or silence, and Show loads the HouseAdvert template and wires its earned and closed
 * events to the listener. The listener is held by reference, so it must outlive the advert.
 */
#include "game/services/HouseAdService.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Node.h"
#include "game/assets/ResourceStation.h"
#include "game/services/HouseAdvert.h"

namespace game {
namespace {

constexpr const char* kAdvertTemplate = "HouseAdvert";

// One advert of the house: it loads as the fill says, shows the house advert once per load and
// tells its listener what a real service would.
class HouseAd final : public engine::IRewardedAd {
 public:
  HouseAd(std::string unit, int number, engine::IRewardedAdListener& listener, AdFill fill)
      : unit_(std::move(unit)), number_(number), listener_(listener), fill_(fill) {}
  ~HouseAd() override {
    // The pending load and the opening task use this object, as do the view's two event functions,
    // so all of them are ended here.
    loading_.Dispose();
    showing_.Dispose();
    // The advert cannot outlive the one it shows for.
    if (auto* view = View()) view->GetNode().Destroy();
  }

  void LoadAd() override {
    // One load at a time. The view still blocks a load while OnAdClosed is being told, as it is
    // destroyed only after that call.
    if (loaded_ || loading_.IsActive() || waitingForever_ || View()) return;
    auto& scheduler = engine::Scheduler::Current();
    switch (fill_.kind) {
      case AdFill::Kind::Now:
        // Even an immediate fill goes through the scheduler, so the listener is not called from
        // inside LoadAd.
        loading_ = scheduler.After(
            0, [this] { Loaded(); }, engine::TimeKind::Real);
        break;
      case AdFill::Kind::After:
        loading_ = scheduler.After(
            fill_.seconds, [this] { Loaded(); }, engine::TimeKind::Real);
        break;
      case AdFill::Kind::Never:
        waitingForever_ = true;  // a service with nothing to give, that never says so
        break;
      case AdFill::Kind::Error:
        loading_ = scheduler.After(
            0,
            [this] {
              // Cleared before the listener is told, so that the check in LoadAd does not refuse a
              // load asked for from the callback.
              loading_ = {};
              listener_.OnAdFailedToLoad(
                  fill_.code,
                  fmt::format("the house advert is set to fail ({})", fill_.ToString()));
            },
            engine::TimeKind::Real);
        break;
    }
  }

  bool IsLoaded() const override { return loaded_; }

  void Show() override {
    if (!loaded_) {
      listener_.OnAdFailedToShow("no advert is loaded");
      return;
    }
    loaded_ = false;  // each load shows once
    showing_ = Open().Detach();
  }

  std::string Describe() const override {
    return fmt::format("house advert {} #{}", unit_, number_);
  }

 private:
  void Loaded() {
    loading_ = {};
    // Set before the listener hears of it, so a listener that asks IsLoaded or calls Show at once
    // finds the advert ready.
    loaded_ = true;
    listener_.OnAdLoaded();
  }

  // view_ is a plain pointer that dangles once the node is gone, so it is read only through this
  // check of the node's lifetime.
  HouseAdvert* View() const { return viewLife_.expired() ? nullptr : view_; }

  engine::Task<void> Open() {
    engine::Node* node = nullptr;
    try {
      auto load =
          engine::AsChild(ResourceStation::LoadInstance(eBundle::UI, kAdvertTemplate, nullptr));
      node = co_await load;
    } catch (const engine::TaskCancelled&) {
      // Cancelling is passed on, not reported as an advert that failed to show.
      throw;
    } catch (const std::exception& e) {
      listener_.OnAdFailedToShow(e.what());
      co_return;
    }
    auto* view = node->GetComponent<HouseAdvert>();
    if (!view) {
      node->Destroy();
      listener_.OnAdFailedToShow(std::string(kAdvertTemplate) + " has no HouseAdvert");
      co_return;
    }
    view_ = view;
    viewLife_ = node->Lifetime();
    view->OnEarned = [this] { listener_.OnUserEarnedReward("Laps", 1); };
    view->OnClosed = [this] { listener_.OnAdClosed(); };
    listener_.OnAdOpening();
    listener_.OnAdPaid(0, "none");  // the house earns nothing from its own advert
  }

  std::string unit_;
  int number_;
  engine::IRewardedAdListener& listener_;
  AdFill fill_;
  bool loaded_ = false, waitingForever_ = false;
  engine::Handle loading_, showing_;
  HouseAdvert* view_ = nullptr;
  std::weak_ptr<void> viewLife_;
};

}  // namespace

HouseAdService::~HouseAdService() {
  starting_.Dispose();
}

void HouseAdService::Initialize(std::function<void(std::vector<engine::AdAdapterStatus>)> done) {
  // A second call before the answer drops the first, whose done is then not called.
  starting_.Dispose();
  // A real service answers later; so does this one, in the next frame.
  starting_ = engine::Scheduler::Current().After(
      0,
      [done = std::move(done)] {
        done({{"HouseAdvert", "Ready",
               fmt::format("the game's own advert, filling {}", CurrentFill().ToString())}});
      },
      engine::TimeKind::Real);
}

std::unique_ptr<engine::IRewardedAd> HouseAdService::CreateRewardedAd(
    const std::string& unitId, engine::IRewardedAdListener& listener) {
  // The count goes up first, so the first advert is #1. The fill is fixed here: a later change of
  // preference affects only adverts made after it.
  return std::make_unique<HouseAd>(unitId, ++made_, listener, CurrentFill());
}

AdFill HouseAdService::CurrentFill() {
  engine::Engine& engine = engine::Engine::Current();
  if (auto fill = AdFill::Parse(engine.Info().adFill)) return *fill;
  if (!engine.HasPrefs() || !engine.Prefs().HasKey(AdFill::PrefKey)) return {};
  const std::string text = engine.Prefs().GetString(AdFill::PrefKey, "");
  if (auto fill = AdFill::Parse(text)) return *fill;
  engine::Log::Warning(
      fmt::format("the preference {} holds {}, which is not a fill ({}): the "
                  "house advert loads at once",
                  AdFill::PrefKey, engine::Quoted(text, '\''), AdFill::Usage));
  return {};
}

}  // namespace game
