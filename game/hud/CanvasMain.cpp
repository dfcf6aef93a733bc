/*
 * Gathers the groups of controls and decides from the finished tutorial tips which of their
 * buttons are shown. Bind subscribes to two sources: the tutorial's signals lead to ActiveButtons,
 * the discovery marks to the tips of the shop and the album. ActiveButtons keeps no progress of
 * its own but asks HadTip afresh, so it can be called repeatedly once Bind has found the groups.
 */
#include "game/hud/CanvasMain.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/board/SellGroup.h"
#include "game/boosts/CanvasBottomLeft.h"
#include "game/discovery/DiscoverySystem.h"
#include "game/hud/CanvasBottomRight.h"
#include "game/hud/CanvasTop.h"
#include "game/hud/CanvasTopLeft.h"
#include "game/hud/CanvasTopRight.h"
#include "game/presentation/CanvasProfile.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/tutorial/TutorialSystem.h"

namespace game {

void CanvasMain::Bind() {
  CanvasScalerThis = GetNode().GetComponent<engine::Canvas>();
  TopLeft = Part<CanvasTopLeft>(TopLeftPath);
  Top = Part<CanvasTop>(TopPath);
  TopRight = Part<CanvasTopRight>(TopRightPath);
  BottomLeft = Part<CanvasBottomLeft>(BottomLeftPath);
  Bottom = Part<CanvasBottom>(BottomPath);
  BottomRight = Part<CanvasBottomRight>(BottomRightPath);
  SetInstance(this);
  // Where it stands from the start: a hamster restored from the lesson glides in from it before
  // the buttons are revealed.
  PlaceQuickBuy(TutorialSystem::Instance().HadTip(eFeatureTip::HamsterLv6));
  Hook(TutorialSystem::Instance().TipTouched.Connect([this](eFeatureTip tip) {
    switch (tip) {
      case eFeatureTip::ClickBuy2nd:
      case eFeatureTip::DragToTrack2:
        ActiveButtons();
        break;
      default:
        break;
    }
  }));
  // A milestone's button waits for the new-hamster popup to close (CheckTipReward).
  Hook(TutorialSystem::Instance().ButtonsRefresh.Connect([this] { ActiveButtons(); }));
  Hook(DiscoverySystem::Instance().MarksLit.Connect([this](DiscoveryMarks marks) {
    if (marks.shop && Bottom) Bottom->ShowTip(true);
    if (marks.album && BottomRight) BottomRight->ShowTip();
  }));
}

void CanvasMain::ActiveButtons() {
  const TutorialSystem& tutorial = TutorialSystem::Instance();
  // DragToTrack2 stands for the whole lesson here: the album button, the quick-buy's normal state
  // and the sell group's call all wait for it.
  const bool tutorialDone = tutorial.HadTip(eFeatureTip::DragToTrack2);
  if (TopRight) SetShown(TopRight->ButtonOption, tutorial.HadTip(eFeatureTip::DragToMerge2));
  if (Bottom) {
    const bool shop = tutorial.HadTip(eFeatureTip::HamsterLv6);
    SetShown(Bottom->ButtonShop, shop);
    PlaceQuickBuy(shop);
    if (tutorialDone) Bottom->SetNormalState();
  }
  if (BottomLeft) SetShown(BottomLeft->ButtonSpeedUp, tutorial.HadTip(eFeatureTip::HamsterLv4));
  if (BottomRight) SetShown(BottomRight->ButtonAlbum, tutorialDone);
  if (tutorialDone) {
    SellGroup::Instance().ActiveRemove();
    // Comes last, so listeners find the buttons and the sell group already updated. It is emitted
    // on every call once the lesson is over, not just on the first.
    LessonButtonsShown.Emit();
  }
}

void CanvasMain::PlaceQuickBuy(bool besideShop) {
  engine::Node* node = Bottom ? Bottom->GetNode().Find(Bottom->BuyPath) : nullptr;
  auto* buy = node ? node->GetComponent<engine::RectTransform>() : nullptr;
  if (!buy) return;
  // The template's x has to be kept before the first move overwrites it. With a template x of 180,
  // the button goes to 0 while alone and back to 180 once the shop is shown; the optional lets an
  // x of 0 count as kept.
  if (!buyBesideShopX_) buyBesideShopX_ = buy->AnchoredPosition().x;
  buy->SetAnchoredPosition({besideShop ? *buyBesideShopX_ : 0.f, buy->AnchoredPosition().y});
}

void CanvasMain::UpdateDPI(const DpiValue& value) {
  if (CanvasScalerThis) ApplyProfileResolution(*CanvasScalerThis, value);
}

}  // namespace game
