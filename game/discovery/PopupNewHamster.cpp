/*
 * Announces a new hamster kind by playing a merge of two older ones and then hands over to
 * DiscoverySystem. PopShow fetches the popup and calls Show, which resets the picture; SetupScreen
 * then fills it in and starts RunMerge, or reveals the new kind at once. The running coroutines
 * are held in reveal_ and sharing_, so that Hide and OnDestroy can stop them. Hide puts the parts
 * back before it leaves the popup line and lets the tutorial go on.
 */
#include "game/discovery/PopupNewHamster.h"

#include <fmt/format.h>

#include <any>
#include <memory>
#include <optional>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/discovery/DiscoverySystem.h"
#include "game/presentation/MusicSystem.h"
#include "game/services/ShareControl.h"
#include "game/state/PlayerDataSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/LocalizationTable.h"
#include "game/ui/PartPaths.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

constexpr const char* HamsterAtlas = "SpriteAtlas/HamsterSpriteAtlas.atlas.json";

void SetShown(engine::Component* part, bool shown) {
  if (part) part->GetNode().SetActive(shown);
}

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// The settings are copied, changed in one field and set back whole, so the text keeps its size,
// colour and the rest.
void SetFont(engine::UiText* text, const std::string& font) {
  if (!text) return;
  engine::TextSettings settings = text->Settings();
  settings.font = font;
  text->SetSettings(settings);
}

// The canvas lays a UI element out by its anchored position and ignores the node's own, so the
// halves' tweens (moves and shakes of the node's local position) are copied into it each step.
engine::TweenHandle& Drawn(engine::TweenHandle& tween, engine::RectTransform& rect) {
  // The callback holds the rect by reference, so the rect must outlive the tween.
  return tween.OnUpdate([&rect] { rect.SetAnchoredPosition(rect.GetNode().LocalPosition().xy()); });
}

}  // namespace

engine::Task<void> PopupNewHamster::PopShow(PopupArgs parameters) {
  try {
    // A pointer any_cast gives null for another type instead of throwing, so a wrong count and a
    // wrong type both end in the PopupError below.
    const std::string* id =
        parameters.size() == 1 ? std::any_cast<std::string>(&parameters[0]) : nullptr;
    if (!id) throw PopupError("the new-hamster popup takes a hamster id");
    const std::string kind = *id;
    auto fetch = UIStation::Canvas<PopupNewHamster>();
    PopupNewHamster* popup = co_await fetch;
    popup->Show(kind);
  } catch (const engine::TaskCancelled&) {
    // A cancelled task is not a popup that failed: it passes on without AfterNewHamster.
    throw;
  } catch (...) {
    // The player has the new kind whether or not its popup opens: the tutorial and the
    // milestones' controls go on as if it had been closed.
    DiscoverySystem::Instance().AfterNewHamster();
    // Thrown on, so that whoever awaits the popup still learns that it did not open.
    throw;
  }
}

void PopupNewHamster::OnEnable() {
  // The lookups, fonts and click connections belong to the first switch-on; later ones leave them
  // as they are.
  if (bound_) return;
  bound_ = true;
  engine::Node* root = &GetNode();
  RectTransformAnimateParent = UIStation::Find<engine::RectTransform>(root, AnimatePath);
  ImageOldL = UIStation::Find<engine::UiImage>(root, OldLPath);
  ImageOldR = UIStation::Find<engine::UiImage>(root, OldRPath);
  TransformAnimate = root->Find(NewPath);
  ImageNew = UIStation::Find<engine::UiImage>(root, NewImagePath);
  AnimatorNew = UIStation::Find<engine::Animator>(root, RevealPath);
  TextName = UIStation::Find<engine::UiText>(root, NamePath);
  TextLocalInfo = UIStation::Find<engine::UiText>(root, InfoPath);
  ButtonShare = UIStation::Find<engine::UiButton>(root, SharePath);
  ButtonX = UIStation::Find<engine::UiButton>(root, ClosePath);
  Smoke = root->Find(SmokePath);
  Logo = root->Find(LogoPath);
  // A missing node is reported but does not stop the popup: the later uses of these three test for
  // null.
  for (auto [node, path] :
       {std::pair{TransformAnimate, &NewPath}, {Smoke, &SmokePath}, {Logo, &LogoPath}})
    if (!node) engine::Log::Error(fmt::format("{} is null", *path));
  // The name in the display face, the description in the plain one, both of the language.
  SetFont(TextName, LocalizationTable::TMPDefaultFont());
  SetFont(TextLocalInfo, LocalizationTable::DefaultFont());
  if (ButtonShare) shareClick_ = ButtonShare->OnClick().Connect([this] { Share(); });
  if (ButtonX) closeClick_ = ButtonX->OnClick().Connect([this] { Close(); });
  StopMerge();
  ChangeShareState(false);
}

void PopupNewHamster::OnDestroy() {
  reveal_.Dispose();
  sharing_.Dispose();
  shareClick_.Dispose();
  closeClick_.Dispose();
}

// Can be called while an earlier reveal still runs: the tweens are killed, the halves centred and
// the old coroutine dropped before SetupScreen starts a new one.
void PopupNewHamster::Show(const std::string& id) {
  ID = id;
  // Comes before the parts are used, because they are null until OnEnable has run at the first
  // switch-on.
  GUIBase::Show();
  if (AnimatorNew) AnimatorNew->Play(State_Wait);
  MusicSystem::Instance().PlaySound(SoundName::NewHamster2);
  ChangeShareState(false);
  StopMerge();
  reveal_.Dispose();
  SetupScreen(id);
}

void PopupNewHamster::SetupScreen(const std::string& id) {
  const HamsterTable& hamsters = ResourceStation::Table<HamsterTable>();
  const LocalizationTable& texts = ResourceStation::Table<LocalizationTable>();
  if (ImageNew) ImageNew->LoadSprite(HamsterAtlas, hamsters.Asset(id));
  // The halves show the kind one level down in the current stage: for a level 5 hamster, the one
  // of level 4. If the stage has no such level, old stays empty and there is no merge to play.
  const std::optional<std::string> old =
      hamsters.LevelToID(PlayerDataSystem::Instance().NowScene(), hamsters.Level(id) - 1);
  for (engine::UiImage* half : {ImageOldL, ImageOldR})
    if (half && old) half->LoadSprite(HamsterAtlas, hamsters.Asset(*old));
  if (TextName) TextName->SetText(texts.LocalizationText(hamsters.LocalName(id)));
  if (TextLocalInfo) TextLocalInfo->SetText(texts.LocalizationText(hamsters.LocalInfo(id)));
  if (old) {
    reveal_ = StartRoutine(RunMerge());
    return;
  }
  // No kind below it (the first of a stage): it simply appears.
  SetShown(TransformAnimate, true);
  if (AnimatorNew) AnimatorNew->Play(State_Show);
}

// Three steps of FuseTweenTime, 0.75 s in all: the halves part to -250 and 250, shake there, and
// come back to 0. The waits are timed apart from the tweens, so a missing half changes nothing in
// the timing. StopMerge must have run before, as it centres the halves and hides the new hamster.
engine::Task<void> PopupNewHamster::RunMerge() {
  const float t = FuseTweenTime;
  engine::TweenManager& tweens = engine::Tweens();
  SetShown(ImageOldL, true);
  SetShown(ImageOldR, true);
  // For one frame both halves are seen together at the centre before they part.
  co_await engine::NextFrame();
  const std::pair<engine::UiImage*, float> halves[] = {{ImageOldL, -Spread}, {ImageOldR, Spread}};
  for (auto [half, x] : halves) {
    if (!half) continue;
    auto move = tweens.MoveLocalX(half->GetNode(), x, t);
    Drawn(move, engine::RequireRectTransform(half->GetNode()));
  }
  co_await engine::WaitSeconds(t);
  for (auto [half, x] : halves) {
    if (!half) continue;
    auto shake =
        tweens.ShakePosition(half->GetNode(), t, {ShakeStrength, ShakeStrength, 0}, 100, 90, true);
    Drawn(shake, engine::RequireRectTransform(half->GetNode()));
  }
  co_await engine::WaitSeconds(t);
  for (auto [half, x] : halves) {
    if (!half) continue;
    auto back = tweens.MoveLocalX(half->GetNode(), 0, t);
    Drawn(back, engine::RequireRectTransform(half->GetNode()));
  }
  co_await engine::WaitSeconds(t);
  // The halves have met again at the centre, so the new hamster takes their place there under
  // cover of the smoke.
  SetShown(ImageOldL, false);
  SetShown(ImageOldR, false);
  if (Smoke) {
    // Off and on again: every puff starts over.
    Smoke->SetActive(false);
    Smoke->SetActive(true);
  }
  SetShown(TransformAnimate, true);
  co_await engine::NextFrame();
  MusicSystem::Instance().PlaySound(SoundName::NewHamster1);
  if (AnimatorNew) AnimatorNew->Play(State_Show);
}

// Brings the picture back to its state before the merge, from whatever step it had reached. It
// does not stop RunMerge itself, which would go on to switch parts on again, so callers that may
// interrupt a reveal dispose reveal_ as well.
void PopupNewHamster::StopMerge() {
  for (engine::UiImage* half : {ImageOldL, ImageOldR}) {
    if (!half) continue;
    engine::Node& node = half->GetNode();
    // Killed before the reset, since a live tween would move the half away again at its next step.
    engine::Tweens().KillTarget(&node);
    // Both positions are reset: the tweens work on the local one, the canvas draws by the anchored
    // one.
    node.SetLocalPosition({0, 0, 0});
    engine::RequireRectTransform(node).SetAnchoredPosition({0, 0});
    node.SetActive(false);
  }
  SetShown(TransformAnimate, false);
  if (Smoke) Smoke->SetActive(false);
}

void PopupNewHamster::Share() {
  if (sharing_.IsActive()) return;  // one picture at a time
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  // The lambda captures nothing and takes the popup as a parameter. Parameters are copied into the
  // coroutine's frame, while captures would be gone with the temporary lambda once the coroutine
  // first suspends.
  sharing_ = StartRoutine([](PopupNewHamster* self) -> engine::Task<void> {
    auto share = ShareControl::Share([self] { self->ChangeShareState(true); },
                                     [self] { self->ChangeShareState(false); },
                                     ShareControl::PictureName(self->ID, Common::Now()));
    co_await share;
  }(this));
}

void PopupNewHamster::ChangeShareState(bool isShare) {
  if (Logo) Logo->SetActive(isShare);
  SetShown(ButtonShare, !isShare);
  SetShown(ButtonX, !isShare);
}

// The sound belongs to the button; a Hide called from elsewhere does not play it.
void PopupNewHamster::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupNewHamster::Hide() {
  // Once per showing: a second close would run the tutorial's step twice.
  if (!IsOpen()) return;
  // Both coroutines stop before the parts are put back, so neither can change them afterwards.
  reveal_.Dispose();
  sharing_.Dispose();
  // A share cut short here may have left the logo on and the buttons off; the next showing needs
  // them the other way round.
  ChangeShareState(false);
  StopMerge();
  GUIBase::Hide();
  // The popup leaves the line before AfterNewHamster, which may add the rate popup to that same
  // line.
  if (UIStation* station = UIStation::Find()) station->RemoveAction(kUI);
  DiscoverySystem::Instance().AfterNewHamster();
}

void RegisterDiscoveryComponents() {
  engine::ComponentRegistry::Register("PopupNewHamster",
                                      [](engine::Node& n, engine::SettingsReader& s) {
                                        auto& popup = AddPopup<PopupNewHamster>(n, s);
                                        // Each key is paired with the field that takes its path.
                                        // OnEnable looks the parts up by these fields once, so a
                                        // path changed after the first switch-on has no effect.
                                        ReadPaths(n, s,
                                                  {{"animate", &popup.AnimatePath},
                                                   {"oldLeft", &popup.OldLPath},
                                                   {"oldRight", &popup.OldRPath},
                                                   {"new", &popup.NewPath},
                                                   {"newImage", &popup.NewImagePath},
                                                   {"smoke", &popup.SmokePath},
                                                   {"reveal", &popup.RevealPath},
                                                   {"name", &popup.NamePath},
                                                   {"info", &popup.InfoPath},
                                                   {"logo", &popup.LogoPath},
                                                   {"share", &popup.SharePath},
                                                   {"close", &popup.ClosePath}});
                                      });
  UIAttributes::Add<PopupNewHamster>();
}

}  // namespace game
