/*
 * Shows one hamster's card and shares a picture of it. PopShow checks the id, waits for the canvas
 * and shows the card, which is filled from the hamster and localization tables. A press on share
 * starts RunShare as a routine of the popup; it hands ShareControl two callbacks that swap the
 * buttons for the logo and back, waits for the outcome and writes it in the note. The handle of
 * that routine is the state of sharing: it blocks a second press, and Hide drops it to stop a
 * picture under way.
 */
#include "game/share/PopupShare.h"

#include <fmt/format.h>

#include <any>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/presentation/MusicSystem.h"
#include "game/services/ShareControl.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/LocalizationTable.h"
#include "game/tables/TextLocalization.h"
#include "game/ui/PartPaths.h"
#include "game/ui/UIStation.h"

namespace game {
namespace {

constexpr const char* HamsterAtlas = "SpriteAtlas/HamsterSpriteAtlas.atlas.json";
constexpr const char* PhotoAtlas = "SpriteAtlas/PhotoAtlas.atlas.json";

// The text of the key with the argument in its {0}.
std::string Localized(const std::string& key, const std::string& argument) {
  return Filled(ResourceStation::Table<LocalizationTable>().LocalizationText(key), {argument});
}

}  // namespace

engine::Task<void> PopupShare::PopShow(PopupArgs parameters) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong type
  // and a wrong count end in the same error. The match is exact: a string literal in the argument
  // would fail.
  const std::string* id =
      parameters.size() == 1 ? std::any_cast<std::string>(&parameters[0]) : nullptr;
  if (!id) throw PopupError("the share popup takes a hamster id");
  const std::string kind = *id;
  auto fetch = UIStation::Canvas<PopupShare>();
  PopupShare* popup = co_await fetch;
  popup->Show(kind);
}

void PopupShare::ShowFor(const std::string& id) {
  // Runs on the station, as a static call has no popup of its own to run it on.
  UIStation::Instance().StartRoutine(PopShow({id}));
}

void PopupShare::OnEnable() {
  if (bound_) return;
  bound_ = true;
  engine::Node* root = &GetNode();
  RectTransformGroup = UIStation::Find<engine::RectTransform>(root, GroupPath);
  ImageFigure = UIStation::Find<engine::UiImage>(root, FigurePath);
  // The figure's node carries both the image and the animator, as the photo's carries the image
  // and the button.
  Animator = UIStation::Find<engine::Animator>(root, FigurePath);
  TextName = UIStation::Find<engine::UiText>(root, NamePath);
  TextLocalInfo = UIStation::Find<engine::UiText>(root, InfoPath);
  Photo = UIStation::Find<engine::UiImage>(root, PhotoPath);
  TextNote = UIStation::Find<engine::UiText>(root, NotePath);
  ButtonShare = UIStation::Find<engine::UiButton>(root, SharePath);
  ButtonX = UIStation::Find<engine::UiButton>(root, ClosePath);
  Logo = root->Find(LogoPath);
  if (!Logo) engine::Log::Error(fmt::format("{} is null", LogoPath));
  // The name in the display face, the description and the note in the plain one.
  if (TextName) SetFont(*TextName, LocalizationTable::TMPDefaultFont());
  for (engine::UiText* text : {TextLocalInfo, TextNote})
    if (text) SetFont(*text, LocalizationTable::DefaultFont());
  if (ButtonShare) shareClick_ = ButtonShare->OnClick().Connect([this] { Share(); });
  if (ButtonX) closeClick_ = ButtonX->OnClick().Connect([this] { Close(); });
  if (auto* poke = UIStation::Find<engine::UiButton>(root, PhotoPath))
    photoClick_ = poke->OnClick().Connect([this] { Poke(); });
  ChangeShareState(false);
}

void PopupShare::OnDestroy() {
  shareClick_.Dispose();
  closeClick_.Dispose();
  photoClick_.Dispose();
  resetSpeed_.Dispose();
  sharing_.Dispose();
}

void PopupShare::Show(const std::string& id) {
  GUIBase::Show();
  // The parts are found in OnEnable, so the card is filled after the base has shown it; before
  // that the pointers may be null and the setup would pass them over.
  SetupHamster(id);
  SetNote("");
  ChangeShareState(false);
  if (RectTransformGroup) ShowPopupScale(RectTransformGroup->GetNode());
}

void PopupShare::SetupHamster(const std::string& id) {
  ID = id;
  const HamsterTable& hamsters = ResourceStation::Table<HamsterTable>();
  const LocalizationTable& texts = ResourceStation::Table<LocalizationTable>();
  if (ImageFigure) ImageFigure->LoadSprite(HamsterAtlas, hamsters.Asset(id));
  if (Animator) {
    Animator->SetSpeed(1);
    Animator->Play(State_Idle);
  }
  resetSpeed_.Dispose();
  if (TextName) TextName->SetText(texts.LocalizationText(hamsters.LocalName(id)));
  if (TextLocalInfo) TextLocalInfo->SetText(texts.LocalizationText(hamsters.LocalInfo(id)));
  if (Photo) Photo->LoadSprite(PhotoAtlas, hamsters.Photo(id));
}

void PopupShare::Poke() {
  MusicSystem::Instance().PlayRandomSound(ID);
  if (!Animator) return;
  Animator->SetSpeed(PokeSpeed);
  // Each poke starts the half second anew: pokes at 0 and 0.3 seconds bring the speed back to 1 at
  // 0.8, not at 0.5.
  resetSpeed_.Dispose();
  resetSpeed_ = Common::Timer(PokeSeconds, [this] {
    if (Animator) Animator->SetSpeed(1);
  });
}

void PopupShare::ChangeShareState(bool isShare) {
  if (Logo) Logo->SetActive(isShare);
  for (engine::UiButton* button : {ButtonShare, ButtonX})
    if (button) button->GetNode().SetActive(!isShare);
  // The note is about the last picture, not part of the next one.
  if (isShare && TextNote) TextNote->GetNode().SetActive(false);
}

void PopupShare::SetNote(const std::string& text) {
  if (!TextNote) return;
  TextNote->SetText(text);
  // An empty text switches the note off, which is how Show clears the last result.
  TextNote->GetNode().SetActive(!text.empty());
}

void PopupShare::Share() {
  if (sharing_.IsActive()) return;  // one picture at a time
  MusicSystem::Instance().PlaySound(SoundName::ButtonYes);
  sharing_ = StartRoutine(RunShare());
}

engine::Task<void> PopupShare::RunShare() {
  // The name is fixed before the capture, so it carries the time the share began rather than that
  // of the finished file.
  const std::string name = ShareControl::PictureName(ID, Common::Now());
  auto share = ShareControl::Share([this] { ChangeShareState(true); },
                                   [this] { ChangeShareState(false); }, name);
  const engine::ShareOutcome outcome = co_await share;
  // Where the outcome gives no kept path, the note names the picture instead.
  if (outcome.ok)
    SetNote(Localized("Share_Saved", outcome.keptAs.empty() ? name : outcome.keptAs.string()));
  else
    SetNote(Localized("Share_Failed", outcome.error));
}

void PopupShare::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupShare::Hide() {
  // A picture under way ends with the card; the buttons are back for the next showing.
  sharing_.Dispose();
  resetSpeed_.Dispose();
  // Stopping the routine early can leave out the callback that brings the buttons back, so it is
  // done here.
  ChangeShareState(false);
  GUIBase::Hide();
}

void RegisterShareComponents() {
  engine::ComponentRegistry::Register("PopupShare", [](engine::Node& n, engine::SettingsReader& s) {
    auto& popup = AddPopup<PopupShare>(n, s);
    ReadPaths(n, s,
              {{"group", &popup.GroupPath},
               {"figure", &popup.FigurePath},
               {"name", &popup.NamePath},
               {"info", &popup.InfoPath},
               {"photo", &popup.PhotoPath},
               {"logo", &popup.LogoPath},
               {"note", &popup.NotePath},
               {"share", &popup.SharePath},
               {"close", &popup.ClosePath}});
  });
  UIAttributes::Add<PopupShare>();
}

}  // namespace game
