// Sharing a hamster's card as a player meets it on the desktop: the card is drawn with the logo in
// place of its buttons, written as ScreenShot.png in the data folder, kept among the player's
// pictures under the kind's name and the date, and what happened is said on the card. A headless
// run never starts a viewer.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/assets/ResourceStation.h"
#include "game/discovery/PopupNewHamster.h"
#include "game/services/ShareControl.h"
#include "game/share/PopupShare.h"
#include "game/startup/GameSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/LocalizationTable.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/Controls.h"
#include "support/Harness.h"
#include "support/Must.h"
#include "support/Picture.h"
#include "support/TempDir.h"

using namespace game;
using engine::LogLevel;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::Must;
using testing_support::Picture;
using testing_support::Shown;
using testing_support::TapUi;
namespace fs = std::filesystem;

namespace {

// The desktop's folders for one test: a home whose user-dirs file names the pictures folder.
class PicturesFolder {
 public:
  explicit PicturesFolder(const std::string& picturesLine) {
    Keep("HOME", dir_.path.string());
    Keep("XDG_CONFIG_HOME", (dir_.path / "config").string());
    dir_.Write("config/user-dirs.dirs",
               fmt::format("# the desktop's folders\nXDG_PICTURES_DIR=\"{}\"\n", picturesLine));
  }
  ~PicturesFolder() {
    for (const auto& [name, value] : kept_)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
  }
  const fs::path& Home() const { return dir_.path; }
  testing_support::TempDir& Dir() { return dir_; }

 private:
  void Keep(const char* name, const std::string& value) {
    const char* was = std::getenv(name);
    kept_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  testing_support::TempDir dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

bool Started() {
  return GameSystem::HasInstance() && GameSystem::Instance().Started();
}

PopupShare& Card() {
  return Must(dynamic_cast<PopupShare*>(UIStation::Instance().Collection().at(eUI::Share)),
              "the share popup");
}

PopupShare& OpenCard(Harness& h, const std::string& id) {
  PopupShare::ShowFor(id);
  EXPECT_TRUE(h.RunUntil([] { return UIStation::IsPopupOpen(eUI::Share); }, 120));
  h.RunSeconds(1);  // scaled in, its pictures loaded
  return Card();
}

HarnessOptions Drawn() {
  HarnessOptions o;
  o.render = true;
  return o;
}

// Pixels of the picture that differ from its first: a blank capture has none.
int Varied(const Picture& pic) {
  const engine::Color first = pic.At(0, 0);
  int n = 0;
  for (int y = 0; y < pic.Height(); y += 8)
    for (int x = 0; x < pic.Width(); x += 8)
      n += testing_support::Near(pic.At(x, y), first, 8) ? 0 : 1;
  return n;
}

std::string Localized(const std::string& key) {
  return ResourceStation::Table<LocalizationTable>().LocalizationText(key);
}

}  // namespace

// The card shows the kind; sharing shows the logo instead of the buttons for the frames around
// the capture, writes the screen at its size, keeps a copy named by kind and date in the
// pictures folder and says where; the viewer is not started headless.
TEST(SharePopup, ASharedCardIsWrittenKeptAmongThePicturesAndNamed) {
  PicturesFolder folders("$HOME/My Pictures");
  Harness h(Drawn());
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));
  PopupShare& card = OpenCard(h, "Hamster1_3");
  const HamsterTable& hamsters = ResourceStation::Table<HamsterTable>();
  EXPECT_EQ(Must(card.TextName).Text(), Localized(hamsters.LocalName("Hamster1_3")));
  EXPECT_EQ(Must(card.TextLocalInfo).Text(), Localized(hamsters.LocalInfo("Hamster1_3")));
  EXPECT_EQ(Must(card.Photo).SpriteAddress(),
            "SpriteAtlas/PhotoAtlas.atlas.json#" + hamsters.Photo("Hamster1_3"));
  EXPECT_FALSE(Must(card.Logo).ActiveSelf());

  const engine::DateTime at = h.Clock().Now();
  TapUi(h, card.ButtonShare);  // the tap's frame is the sequence's first
  EXPECT_TRUE(Must(card.Logo).ActiveSelf());
  EXPECT_FALSE(Shown(card.ButtonShare));
  EXPECT_FALSE(Shown(card.ButtonX));
  h.RunFrames(3);
  EXPECT_TRUE(Shown(card.ButtonShare)) << "the buttons are back after the capture";
  EXPECT_FALSE(Must(card.Logo).ActiveSelf());
  ASSERT_TRUE(h.RunUntil([&] { return !card.Sharing(); }, 120));

  const fs::path shot = h.DataDir() / "ScreenShot.png";
  Picture pic(shot);
  ASSERT_TRUE(pic.Ok()) << pic.Error();
  EXPECT_EQ(pic.Width(), 540);
  EXPECT_EQ(pic.Height(), 960);
  EXPECT_GT(Varied(pic), 500) << "a drawn card, not a blank screen";

  const fs::path folder = folders.Home() / "My Pictures";
  const fs::path kept = folder / ShareControl::PictureName("Hamster1_3", at);
  EXPECT_TRUE(fs::exists(kept)) << kept;
  EXPECT_EQ(fs::file_size(kept), fs::file_size(shot));
  EXPECT_TRUE(Shown(card.TextNote));
  EXPECT_EQ(Must(card.TextNote).Text(), "Saved to " + kept.string());
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "headless: not opening file://"), 1);
}

// A pictures folder that cannot be made leaves the capture in the data folder, says why on the
// card, and the card goes on working.
TEST(SharePopup, APicturesFolderThatCannotBeWrittenIsSaidOnTheCard) {
  PicturesFolder folders("$HOME/not-a-folder/Pictures");
  folders.Dir().Write("not-a-folder", "a file where the folder should be");
  Harness h(Drawn());
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));
  PopupShare& card = OpenCard(h, "Hamster1_1");
  TapUi(h, card.ButtonShare);
  ASSERT_TRUE(h.RunUntil([&] { return !card.Sharing(); }, 120));
  EXPECT_TRUE(fs::exists(h.DataDir() / "ScreenShot.png"));
  const std::string note = Must(card.TextNote).Text();
  EXPECT_TRUE(note.starts_with("The picture could not be saved: cannot make the folder ")) << note;
  EXPECT_NE(note.find("not-a-folder"), std::string::npos) << note;
  EXPECT_TRUE(Shown(card.ButtonShare));
  EXPECT_TRUE(Shown(card.ButtonX));
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "headless: not opening"), 0);

  TapUi(h, card.ButtonX);
  h.RunFrames(2);
  EXPECT_FALSE(UIStation::IsPopupOpen(eUI::Share));
}

// With nothing drawn there is no picture to take: the card says so instead of waiting silently.
TEST(SharePopup, WithoutADrawnScreenTheCardSaysNoPictureWasTaken) {
  PicturesFolder folders("$HOME/Pictures");
  Harness h;  // frames are not drawn
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));
  PopupShare& card = OpenCard(h, "Hamster1_1");
  TapUi(h, card.ButtonShare);
  ASSERT_TRUE(h.RunUntil([&] { return !card.Sharing(); }, 120));
  EXPECT_TRUE(Must(card.TextNote)
                  .Text()
                  .starts_with("The picture could not be saved: the picture could not be taken"));
  EXPECT_FALSE(fs::exists(folders.Home() / "Pictures"));
}

// Poking the photo makes the hamster breathe quicker for half a second.
TEST(SharePopup, APokedHamsterBreathesQuickerForHalfASecond) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));
  PopupShare& card = OpenCard(h, "Hamster1_2");
  ASSERT_EQ(Must(card.Animator).Speed(), 1.f);
  EXPECT_EQ(card.Animator->CurrentState(), PopupShare::State_Idle);
  TapUi(h, card.Photo);
  EXPECT_EQ(card.Animator->Speed(), PopupShare::PokeSpeed);
  h.RunSeconds(0.4);
  TapUi(h, card.Photo);  // a second poke starts the half second again
  h.RunSeconds(0.4);
  EXPECT_EQ(card.Animator->Speed(), PopupShare::PokeSpeed);
  h.RunSeconds(0.2);
  EXPECT_EQ(card.Animator->Speed(), 1.f);
}

// The new-hamster popup's share button takes the same picture, with the logo in place of its
// buttons.
TEST(SharePopup, TheNewHamsterPopupSharesItsCardToo) {
  PicturesFolder folders("$HOME/Pictures");
  BoardSave save;
  save.Hamster(0, "Hamster1_2").Hamster(1, "Hamster1_2");
  save.maxHamster = "Hamster1_2";
  BoardGame::Options o;
  o.render = true;
  BoardGame g(save, o);
  Harness& h = g.H();
  g.Drag(0, 1);
  ASSERT_TRUE(h.RunUntil([] { return UIStation::IsPopupOpen(eUI::NewHamster); }, 120));
  h.RunSeconds(1.5);
  auto& popup =
      Must(dynamic_cast<PopupNewHamster*>(UIStation::Instance().Collection().at(eUI::NewHamster)));
  const engine::DateTime before = h.Clock().Now();
  TapUi(h, popup.ButtonShare);
  // The picture is named for the second of the frame that shared it, which lies between these.
  const engine::DateTime after = h.Clock().Now();
  EXPECT_TRUE(Must(popup.Logo).ActiveSelf());
  EXPECT_FALSE(Shown(popup.ButtonX));
  h.RunSeconds(0.5);
  EXPECT_TRUE(Shown(popup.ButtonX));
  EXPECT_FALSE(popup.Logo->ActiveSelf());
  EXPECT_TRUE(fs::exists(h.DataDir() / "ScreenShot.png"));
  const fs::path pictures = folders.Home() / "Pictures";
  EXPECT_TRUE(fs::exists(pictures / ShareControl::PictureName("Hamster1_3", before)) ||
              fs::exists(pictures / ShareControl::PictureName("Hamster1_3", after)));
}

TEST(ShareControl, APictureIsNamedByKindAndLocalTimeInPlainCharacters) {
  const auto at = engine::DateTime::FromLocal(2027, 1, 4, 9, 5, 7, 540);
  EXPECT_EQ(ShareControl::PictureName("Hamster1_12", at),
            "HamsterLaps_Hamster1_12_2027-01-04_090507.png");
  EXPECT_EQ(ShareControl::PictureName("../odd kind/", at),
            "HamsterLaps_---odd-kind-_2027-01-04_090507.png");
  EXPECT_EQ(ShareControl::PictureName("", at), "HamsterLaps_Hamster_2027-01-04_090507.png");
}
