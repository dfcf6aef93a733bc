// The album, the new-item popup and the profit offer as a player sees them, at a small and a
// tall phone screen: rendered headless through the real frame, written as a PNG and read back,
// each part looked for where its node lays it out.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/album/ElementAlbum.h"
#include "game/album/PopupAlbum.h"
#include "game/hud/CanvasBottomRight.h"
#include "game/hud/CanvasMain.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/CaseName.h"
#include "support/Controls.h"
#include "support/Must.h"
#include "support/Picture.h"

using namespace game;
using engine::Color;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;
using testing_support::Picture;
using testing_support::ShareIn;

namespace {

// One test body runs once for each screen case and takes a single game through three popups in
// turn: the album, the new-item popup its first gift leads to, and the profit offer. Each popup is
// awaited, given time to settle and shot, and then areas of the picture are compared with expected
// colours. The order matters, because tapping the gift changes the album that the first picture
// shows.
struct ScreenCase {
  const char* name;
  int width, height;
  const char* locale;
};

class AlbumShot : public testing::TestWithParam<ScreenCase> {};

// The path starts at the popup's own node and doubles as the label given to Must. Call this only
// once the popup is open, since it is looked up in the station's collection.
engine::Node& Part(eUI ui, const std::string& path) {
  return Must(UIStation::Instance().Collection().at(ui)->GetNode().Find(path), path.c_str());
}

}  // namespace

TEST_P(AlbumShot, TheAlbumItsGiftAndTheOfferAreDrawnWhole) {
  const ScreenCase& c = GetParam();
  BoardSave save;
  save.level = 6;
  // These kinds fix what the album must show. Level 3 is absent, so the third entry is a
  // silhouette. Level 4 has been had, so the first gift waits. The third gift needs level 12,
  // above the highest kind here, 9, so its plate stays.
  save.Hamster(0, "Hamster1_9");
  save.have = {"Hamster1_1", "Hamster1_2", "Hamster1_4", "Hamster1_5", "Hamster1_8"};
  save.maxHamster = "Hamster1_9";
  BoardGame::Options o;
  o.render = true;
  o.width = c.width;
  o.height = c.height;
  o.locales = {c.locale};
  BoardGame g(save, o);
  // The lambda returns a Picture, so it cannot use the ASSERT macros, which return nothing. A bad
  // shot is reported and the test goes on.
  const auto shoot = [&](const char* name) {
    Picture pic = testing_support::Shoot(g.H(), name);
    EXPECT_TRUE(pic.Ok()) << pic.Error();
    EXPECT_EQ(pic.Width(), c.width);
    return pic;
  };
  const Color cream = Color::Hex(0xfff4e0), red = Color::Hex(0xe8505b), gold = Color::Hex(0xffd24a);

  testing_support::TapUi(g.H(), Must(CanvasMain::Instance().BottomRight).ButtonAlbum);
  ASSERT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::Album); }, 60));
  // This has to outlast both the pop-in and the making of the entries, which the checks below
  // index directly.
  g.H().RunSeconds(1.5);
  PopupAlbum& album =
      Must(dynamic_cast<PopupAlbum*>(UIStation::Instance().Collection().at(eUI::Album)));
  {
    const Picture pic = shoot("album.png");
    EXPECT_GT(ShareIn(pic, Part(eUI::Album, "Group/Ribbon"), red, 30), 0.3f) << "the red ribbon";
    EXPECT_GT(ShareIn(pic, Must(album.GiftIcons[0]), red, 40), 0.15f) << "the first gift waits";
    EXPECT_GT(
        ShareIn(pic, Part(eUI::Album, "Group/Milestones/Slot3/Circle"), Color::Hex(0xc98a4b), 50),
        0.2f)
        << "the third is a wooden plate";
    const ElementAlbum& had = Must(album.ElementAlbums.at(0));
    // Indices count from zero, so entry 2 is the level-3 kind left out of the save.
    const ElementAlbum& silhouette = Must(album.ElementAlbums.at(2));
    EXPECT_GT(ShareIn(pic, Must(had.Image).GetNode(), Color::Hex(0xf2b066), 40, 0.25f), 0.1f)
        << "the first kind in its honey fur";
    EXPECT_GT(ShareIn(pic, Must(silhouette.Image).GetNode(), Color::Hex(0x000000), 10, 0.3f), 0.3f)
        << "the third kind black";
    // Thin glyphs cover little of their node, hence a much lower floor than the ribbon's 0.3.
    EXPECT_GT(ShareIn(pic, Must(had.TextLevel).GetNode(), Color::Hex(0xfff4e4), 40, 0.f), 0.05f)
        << "its level, in white";
  }

  testing_support::TapUi(g.H(), Must(album.GiftIcons[0]).GetComponent<engine::UiButton>());
  ASSERT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::NewItem); }, 30));
  g.H().RunSeconds(1.5);
  {
    const Picture pic = shoot("newitem.png");
    EXPECT_GT(ShareIn(pic, Part(eUI::NewItem, "Card/Ribbon"), Color::Hex(0x4f9fd8), 30), 0.3f)
        << "the blue ribbon";
    EXPECT_GT(ShareIn(pic, Part(eUI::NewItem, "Card/Item"), Color::Hex(0xe8645a), 60, 0.2f), 0.03f)
        << "the shed's red walls";
    EXPECT_GT(ShareIn(pic, Part(eUI::NewItem, "Card/Name"), Color::Hex(0x5a3b22), 60, 0.f), 0.02f)
        << "its name";
    EXPECT_GT(ShareIn(pic, Part(eUI::NewItem, "Card/Tip"), gold, 50, 0.f), 0.02f) << "the tip";
  }
  // Closing the popup of a newly claimed gift closes the album too, so the offer is not shot over
  // it.
  g.H().Back();
  g.H().RunSeconds(0.5);

  // The offer is queued directly instead of being reached through play.
  UIStation::Instance().AddToLine(eUI::AdsProfit5X, {});
  ASSERT_TRUE(g.H().RunUntil([] { return UIStation::IsPopupOpen(eUI::AdsProfit5X); }, 30));
  g.H().RunSeconds(1);
  const Picture pic = shoot("offer.png");
  EXPECT_GT(ShareIn(pic, Part(eUI::AdsProfit5X, "Group/Panel"), cream, 20, 0.15f), 0.25f)
      << "the card";
  EXPECT_GT(
      ShareIn(pic, Part(eUI::AdsProfit5X, "Group/Stage/Runner"), Color::Hex(0xffcf4d), 50, 0.2f),
      0.1f)
      << "the golden runner";
  EXPECT_GT(ShareIn(pic, Part(eUI::AdsProfit5X, "Group/Ads"), gold, 40), 0.3f)
      << "the advert button";
  EXPECT_GT(ShareIn(pic, Part(eUI::AdsProfit5X, "Group/Close"), Color::Hex(0xe8645a), 40), 0.2f)
      << "close";
}

// The cases differ in shape, 960/540 being about 1.78 and 2340/1080 about 2.17, and in language.
// The checks compare colours, not words, so the same floors serve both.
INSTANTIATE_TEST_SUITE_P(Popups, AlbumShot,
                         testing::Values(ScreenCase{"phone_540x960_English", 540, 960, "en_US"},
                                         ScreenCase{"tall_1080x2340_Japanese", 1080, 2340,
                                                    "ja_JP"}),
                         testing_support::CaseName{});
