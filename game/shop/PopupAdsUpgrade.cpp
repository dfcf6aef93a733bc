/*
 * Shows the upgrade offer as an endless exchange of two pictures, then plays the upgrade once an
 * advert has been watched. Show clears what an earlier offer left behind and starts the exchange,
 * in which SwitchToNew and SwitchToNow start each other as their tweens complete. OnReward breaks
 * that loop, gives the answer and starts PlayUpgrade, which closes an open shop and then the
 * popup. CallBack holds the pending answer, and IsPlaying keeps the back key out while the upgrade
 * runs.
 */
#include "game/shop/PopupAdsUpgrade.h"

#include <any>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/assets/ResourceStation.h"
#include "game/presentation/MusicSystem.h"
#include "game/shop/ShopAdverts.h"
#include "game/tables/HamsterTable.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

constexpr const char* kHamsterAtlas = "SpriteAtlas/HamsterSpriteAtlas.atlas.json";

// The anchored x of a UI element, as a tween reads and writes it.
engine::TweenHandle MoveX(engine::RectTransform& rect, float to, float seconds) {
  // Bound to the node, the same target by which StopTweens kills whatever is still moving a
  // holder.
  return engine::Tweens()
      .To([&rect] { return rect.AnchoredPosition().x; },
          [&rect](float x) {
            rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
          },
          to, seconds)
      .BindTo(rect.GetNode());
}

// The element jolts about its place, less and less, and ends where it was.
engine::TweenHandle Shake(engine::RectTransform& rect, float seconds, float strength) {
  // Read once at the start, so the shake has to begin while the element stands at its resting
  // place.
  const engine::Vec2 home = rect.AnchoredPosition();
  return engine::Tweens()
      .Count(0, 1, seconds,
             [&rect, home, strength](double t) {
               engine::IRandom& random = engine::Engine::Current().Random();
               // The reach falls evenly with time: at a strength of 25 the element strays up to 25
               // units on each axis at first and up to 12.5 halfway through.
               const float left = strength * float(1 - t);
               rect.SetAnchoredPosition(
                   {home.x + random.Range(-left, left), home.y + random.Range(-left, left)});
             })
      .SetEase(engine::Ease::Linear)
      .BindTo(rect.GetNode())
      .OnComplete([&rect, home] { rect.SetAnchoredPosition(home); });
}

}  // namespace

engine::AnimationCurve PopupAdsUpgrade::AnimationCurveTweenMove() {
  return engine::AnimationCurve({{0, 0, 0, 3}, {0.5f, 1, 0, 0}, {1, 0, -3, 0}});
}

engine::Task<void> PopupAdsUpgrade::PopShow(PopupArgs args) {
  auto fetch = UIStation::Canvas<PopupAdsUpgrade>();
  PopupAdsUpgrade* popup = co_await fetch;
  if (args.size() < 3) throw PopupError("the upgrade offer needs a kind, a hamster and an answer");
  // The casts need the exact stored types and throw otherwise; an id passed as a plain character
  // pointer, for one, isn't accepted as a std::string.
  popup->Show(std::any_cast<std::string>(args[0]), std::any_cast<Hamster*>(args[1]),
              std::any_cast<Answer>(args[2]));
}

void PopupAdsUpgrade::OnEnable() {
  Bind();
}

void PopupAdsUpgrade::Bind() {
  // Show calls this as well as OnEnable, and the flag keeps the buttons from being connected
  // twice.
  if (bound_) return;
  bound_ = true;
  engine::Node* root = &GetNode();
  RectTransformNow = UIStation::Find<engine::RectTransform>(root, paths_.now);
  RectTransformNew = UIStation::Find<engine::RectTransform>(root, paths_.next);
  nowPicture_ = UIStation::Find<engine::UiImage>(root, paths_.nowPicture);
  nextPicture_ = UIStation::Find<engine::UiImage>(root, paths_.nextPicture);
  burst_ = UIStation::Find<engine::Animator>(root, paths_.burst);
  ButtonAds = UIStation::Find<engine::UiButton>(root, paths_.ads);
  ButtonX = UIStation::Find<engine::UiButton>(root, paths_.close);
  if (ButtonAds) clicks_.Add(ButtonAds->OnClick().Connect([this] { WatchAdvert(); }));
  if (ButtonX) clicks_.Add(ButtonX->OnClick().Connect([this] { Close(); }));
}

void PopupAdsUpgrade::OnDestroy() {
  clicks_.Clear();
  tweens_.Clear();
  pictures_.Dispose();
  upgrade_.Dispose();
}

void PopupAdsUpgrade::Show(const std::string& id, Hamster* hamster, Answer callBack) {
  Bind();
  GUIBase::Show();
  // An upgrade still running from an earlier offer would hide this one when it ended. Once stopped
  // it can't reset IsPlaying itself, so that is done here.
  upgrade_.Dispose();
  IsPlaying = false;
  CallBack = std::move(callBack);
  ID = id;
  BoughtHamster = hamster;
  // OnReward hides the buttons, so each new offer has to bring them back.
  ShowButtons(true);
  if (burst_) burst_->GetNode().SetActive(false);
  // A load begun for the previous kind could otherwise finish late and put its pictures over the
  // new ones.
  pictures_.Dispose();
  pictures_ = StartRoutine(SetPictures(id));
  SwitchToNew();
}

engine::Task<void> PopupAdsUpgrade::SetPictures(std::string id) {
  // The table is kept between offers, so only the first one waits for it.
  if (!hamsters_) {
    auto load = ResourceStation::LoadJson<game::HamsterTable>();
    hamsters_ = co_await load;
  }
  if (nowPicture_) nowPicture_->LoadSprite(kHamsterAtlas, hamsters_->Asset(id));
  if (nextPicture_) nextPicture_->LoadSprite(kHamsterAtlas, hamsters_->Asset(hamsters_->Next(id)));
}

void PopupAdsUpgrade::StopTweens() {
  tweens_.Clear();
  for (engine::RectTransform* rect : {RectTransformNow, RectTransformNew})
    if (rect) engine::Tweens().KillTarget(&rect->GetNode());
}

void PopupAdsUpgrade::Rest(float nowScale, float newScale) {
  // The tweens are stopped before the holders are placed, since a running one would overwrite the
  // new position or scale on its next step.
  StopTweens();
  if (RectTransformNow) {
    RectTransformNow->SetAnchoredPosition(CenterPos);
    RectTransformNow->GetNode().SetLocalScale({nowScale, nowScale, 1});
  }
  if (RectTransformNew) {
    RectTransformNew->SetAnchoredPosition(CenterPos);
    RectTransformNew->GetNode().SetLocalScale({newScale, newScale, 1});
  }
}

void PopupAdsUpgrade::Turn(engine::RectTransform& grows, engine::RectTransform& shrinks,
                           float delay, bool nowGrows) {
  const engine::AnimationCurve move = AnimationCurveTweenMove();
  // The curve is back at 0 when it ends, so the target is the far point and not the end. With a
  // centre of 0 and a side of 150, the shrinking kind is at -150 after 0.25 seconds and at 0 again
  // after 0.5, while the growing one mirrors it on the right.
  tweens_.Add(MoveX(shrinks, CenterPos.x - SideX, TweenOnceTime).SetDelay(delay).SetEase(move));
  tweens_.Add(MoveX(grows, CenterPos.x + SideX, TweenOnceTime).SetDelay(delay).SetEase(move));
  auto shrink = engine::Tweens()
                    .Scale(shrinks.GetNode(), engine::Vec3{0, 0, 1}, TweenOnceTime)
                    .SetDelay(delay)
                    .SetEase(engine::Ease::Linear);
  auto grow =
      engine::Tweens()
          .Scale(grows.GetNode(), engine::Vec3{HAMSTER_SCALE, HAMSTER_SCALE, 1}, TweenOnceTime)
          .SetDelay(delay)
          .SetEase(engine::Ease::Linear);
  // The current kind's tween ends the turn, and the other turn begins.
  (nowGrows ? grow : shrink).OnComplete([this, nowGrows] {
    if (nowGrows)
      SwitchToNew();
    else
      SwitchToNow();
  });
  tweens_.Add(shrink);
  tweens_.Add(grow);
}

void PopupAdsUpgrade::SwitchToNew() {
  // Without both holders there is no exchange, but the buttons still work.
  if (!RectTransformNow || !RectTransformNew) return;
  // The current kind starts full and the next one at nothing. This turn takes a delay of 0.5 plus
  // 0.5 seconds of movement and the way back 0.75 plus 0.5, so a full round lasts 2.25 seconds.
  Rest(HAMSTER_SCALE, 0);
  Turn(*RectTransformNew, *RectTransformNow, DelayNowHamster, false);
}

void PopupAdsUpgrade::SwitchToNow() {
  if (!RectTransformNow || !RectTransformNew) return;
  Rest(0, HAMSTER_SCALE);
  Turn(*RectTransformNow, *RectTransformNew, DelayNewHamster, true);
}

void PopupAdsUpgrade::ShowButtons(bool shown) {
  for (engine::UiButton* button : {ButtonAds, ButtonX})
    if (button) button->GetNode().SetActive(shown);
}

void PopupAdsUpgrade::WatchAdvert() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  AnalyticsSystem::WatchAds_Upgrade();
  // The box spawner waits meanwhile: the upgrade's box must find a place.
  ShowShopAdvert([this] { OnReward(); }, GetNode().Lifetime(), true);
}

void PopupAdsUpgrade::OnReward() {
  MusicSystem::Instance().PlaySound(SoundName::AdsFinish);
  AnalyticsSystem::FinishAds_Upgrade();
  // Answered before the animation, so the upgrade doesn't depend on the popup staying open until
  // the end.
  if (CallBack) CallBack(ID, true, BoughtHamster);
  CallBack = nullptr;  // answered once
  // Ends the exchange and sets the pose PlayUpgrade starts from: the current kind full size in the
  // middle, the next one invisible.
  Rest(UPGRADE_SCALE, 0);
  ShowButtons(false);
  upgrade_.Dispose();
  upgrade_ = StartRoutine(PlayUpgrade(GetNode().Lifetime()));
}

// Timed from the start, the shake begins at 0.5 seconds, the exchange and the burst at 0.75, and
// the closing at 2.25. The lifetime is tested after each timed wait, because the popup may have
// been destroyed meanwhile.
engine::Task<void> PopupAdsUpgrade::PlayUpgrade(std::weak_ptr<void> life) {
  IsPlaying = true;
  co_await engine::WaitSeconds(0.5);
  if (life.expired()) co_return;
  if (RectTransformNow) tweens_.Add(Shake(*RectTransformNow, 0.25f, 25));
  co_await engine::WaitSeconds(0.25);
  if (life.expired()) co_return;
  if (RectTransformNow)
    tweens_.Add(engine::Tweens()
                    .Scale(RectTransformNow->GetNode(), engine::Vec3{0, 0, 1}, TweenOnceTime)
                    .SetEase(AnimationCurveUpgradeScale));
  // The easing runs past its end before settling, so the new kind swells beyond its final scale
  // for a moment.
  if (RectTransformNew)
    tweens_.Add(engine::Tweens()
                    .Scale(RectTransformNew->GetNode(),
                           engine::Vec3{UPGRADE_SCALE, UPGRADE_SCALE, 1}, TweenOnceTime)
                    .SetEase(AnimationCurveUpgradeScale));
  // The world's effects draw under the popups: the burst is the popup's own.
  if (burst_) {
    burst_->GetNode().SetActive(true);
    burst_->Play("Burst");
  }
  co_await engine::WaitSeconds(1.5);
  if (life.expired()) co_return;
  IsPlaying = false;
  // Asked first, so a shop that is already closed isn't fetched just to be closed again.
  if (UIStation::IsPopupOpen(eUI::Shop)) {
    auto fetch = UIStation::Instance().Fetch(eUI::Shop);
    GUIBase* shop = co_await fetch;
    if (shop) shop->EscapeDo();
  }
  // Stays the last step, because Hide disposes the handle of this very routine.
  Hide();
}

void PopupAdsUpgrade::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  // After a reward CallBack is null, so closing can't send a second answer.
  if (Answer answer = std::move(CallBack)) answer(ID, false, BoughtHamster);
  Hide();
}

void PopupAdsUpgrade::EscapeDo() {
  if (!IsPlaying) Hide();
}

void PopupAdsUpgrade::Hide() {
  // Hide can come in the middle of a turn or of the upgrade. Both are stopped here, or their later
  // steps would go on acting on a closed popup.
  StopTweens();
  upgrade_.Dispose();
  IsPlaying = false;
  if (burst_) burst_->GetNode().SetActive(false);
  // Not lined up: it leaves no entry of its own and touches none.
  GUIBase::Hide();
}

}  // namespace game
