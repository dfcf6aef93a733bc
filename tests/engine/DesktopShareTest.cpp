// The desktop's share sheet: where the player's pictures live, how a picture is handed to the
// viewer, and what it refuses.
#include "engine/platform/DesktopShare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::DesktopShareSheet;

namespace {

struct DirsCase {
  const char* name;
  const char* text;      // the user-dirs file
  const char* home;      // "" for none
  const char* expected;  // "" for none
};

class PicturesDir : public testing::TestWithParam<DirsCase> {};

}  // namespace

// A usable entry in the file wins, else the Pictures folder below the home; with neither an
// absolute entry nor a home there is no folder.
TEST_P(PicturesDir, IsReadFromTheUserDirsFileElseTheHomesPictures) {
  const DirsCase& c = GetParam();
  const auto found = engine::PicturesDirFrom(c.text, c.home);
  // The streamed text is evaluated just when the check fails, which is when found holds a value,
  // so the dereference holds.
  if (std::string(c.expected).empty())
    EXPECT_FALSE(found.has_value()) << found->string();
  else
    EXPECT_EQ(found.value_or("(none)"), fs::path(c.expected));
}

// An entry that names the home itself, is relative or lacks its quotes counts as absent. The case
// with comments also has leading spaces and a carriage return, neither of which may reach the
// path.
INSTANTIATE_TEST_SUITE_P(
    Files, PicturesDir,
    testing::Values(
        DirsCase{"UnderHome", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p", "/home/p/Bilder"},
        DirsCase{"Absolute", "XDG_PICTURES_DIR=\"/srv/pics\"", "/home/p", "/srv/pics"},
        DirsCase{"CommentsAndOtherKeys",
                 "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                 "  XDG_PICTURES_DIR=\"$HOME/Fotos\"\r\n",
                 "/home/p", "/home/p/Fotos"},
        DirsCase{"HomeAloneMeansNone", "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/p",
                 "/home/p/Pictures"},
        DirsCase{"RelativeIgnored", "XDG_PICTURES_DIR=\"Pictures\"\n", "/home/p",
                 "/home/p/Pictures"},
        DirsCase{"Unquoted", "XDG_PICTURES_DIR=$HOME/x\n", "/home/p", "/home/p/Pictures"},
        DirsCase{"NoFile", "", "/home/p", "/home/p/Pictures"}, DirsCase{"NoHome", "", "", ""},
        DirsCase{"NoHomeAbsolute", "XDG_PICTURES_DIR=\"/srv/pics\"", "", "/srv/pics"}),
    testing_support::CaseName());

TEST(DesktopShare, AFileUrlEscapesEverythingButPlainCharacters) {
  EXPECT_EQ(engine::FileUrl("/home/p/My Pictures/a#1%.png"),
            "file:///home/p/My%20Pictures/a%231%25.png");
  // Escaped byte by byte: the two UTF-8 bytes of one letter become two escapes.
  EXPECT_EQ(engine::FileUrl("/tmp/b\xC3\xA4r.png"), "file:///tmp/b%C3%A4r.png");
}

TEST(DesktopShare, APictureIsCopiedIntoThePicturesAndOpened) {
  testing_support::TempDir dir;
  dir.Write("ScreenShot.png", "png bytes");
  std::vector<std::string> opened;
  // The target folder is two levels deep and not made here, so sharing has to create it.
  DesktopShareSheet sheet(
      [&](const std::string& url) {
        opened.push_back(url);
        return false;  // no viewer: the copy is kept all the same
      },
      dir.path / "Pictures" / "Game");
  const engine::ShareOutcome out = sheet.SharePicture(dir.path / "ScreenShot.png", "a b.png");
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.keptAs, dir.path / "Pictures" / "Game" / "a b.png");
  EXPECT_EQ(testing_support::ReadBytes(out.keptAs), "png bytes");
  // The viewer gets the address of the kept copy, not of the source, with the space in the name
  // escaped.
  EXPECT_EQ(opened, std::vector<std::string>{engine::FileUrl(out.keptAs)});
}

// Climbing out, a subfolder, another extension, no name and a trailing slash are each refused with
// a reason, before a viewer is called.
TEST(DesktopShare, NamesWithFoldersOrOtherKindsAreRefused) {
  testing_support::TempDir dir;
  dir.Write("ScreenShot.png", "png bytes");
  int opened = 0;
  // Counts the call and reports success, so a name let through would show in opened.
  DesktopShareSheet sheet([&](const std::string&) { return ++opened > 0; }, dir.path / "Pictures");
  for (const char* name : {"../escape.png", "sub/dir.png", "picture.jpg", "", ".png/"}) {
    const engine::ShareOutcome out = sheet.SharePicture(dir.path / "ScreenShot.png", name);
    EXPECT_FALSE(out.ok) << name;
    EXPECT_FALSE(out.error.empty()) << name;
  }
  EXPECT_EQ(opened, 0);
  // Where "../escape.png" would land, seen from the Pictures folder.
  EXPECT_FALSE(fs::exists(dir.path / "escape.png"));
}

// The source does not exist, so the copy fails: the error names the target folder, and no partial
// file is left there.
TEST(DesktopShare, AMissingPictureFailsWithTheFolderNamed) {
  testing_support::TempDir dir;
  // An empty viewer is enough, as there is no copy to open.
  DesktopShareSheet sheet({}, dir.path / "Pictures");
  const engine::ShareOutcome out = sheet.SharePicture(dir.path / "nothing.png", "x.png");
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.error.find((dir.path / "Pictures").string()), std::string::npos) << out.error;
  EXPECT_FALSE(fs::exists(dir.path / "Pictures" / "x.png"));
}
