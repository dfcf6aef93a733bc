// The desktop's analytics file: one JSON object a line, moved aside at its limit, and a folder
// that cannot be written costs the events, never the game.
#include "engine/platform/JsonLinesAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::JsonLinesAnalytics;

namespace {

// Each line is parsed on its own, and parse throws on a blank or malformed one, so a torn line
// fails the test. A file that cannot be opened gives an empty vector.
std::vector<nlohmann::json> Lines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// A fixed clock handed to the sink, so the expected time text can be computed from the same value.
engine::DateTime At() {
  return engine::DateTime::FromLocal(2027, 1, 4, 9, 30, 0, 60);
}

}  // namespace

TEST(JsonLinesAnalytics, EachEventIsALineWithTimeUserNameAndParameters) {
  testing_support::TempDir dir;
  // The limit of 1048576 bytes is far above three short lines, so all of them stay in one file.
  JsonLinesAnalytics sink(dir.path / "analytics.jsonl", 1 << 20, At);
  sink.SetUserId("0123456789abcdef0123456789abcdef");
  sink.Send("Rate2", {{"IsRate", true}});
  sink.Send("NewHamster_7", {});
  // The string holds a quote, which JSON must escape, and 0xff, which is never valid in UTF-8.
  sink.Send("Odd", {{"n", 3LL}, {"x", 0.5}, {"s", std::string("a\"b\xff")}});
  const auto lines = Lines(sink.File());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["time"], At().ToIso8601());
  EXPECT_EQ(lines[0]["user"], "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(lines[0]["event"], "Rate2");
  EXPECT_EQ(lines[0]["params"], nlohmann::json({{"IsRate", true}}));
  // An event without parameters still carries an empty object, not null or a missing key.
  EXPECT_EQ(lines[1]["params"], nlohmann::json::object());
  EXPECT_EQ(lines[2]["params"]["n"], 3);
  EXPECT_EQ(lines[2]["params"]["x"], 0.5);
  EXPECT_EQ(lines[2]["params"]["s"], "a\"b\xEF\xBF\xBD") << "a bad byte becomes U+FFFD";
}

TEST(JsonLinesAnalytics, AFileThatWouldPassItsLimitIsMovedAsideFirst) {
  testing_support::TempDir dir;
  JsonLinesAnalytics sink(dir.path / "analytics.jsonl", 400, At);
  sink.SetUserId("u");
  int sent = 0;
  while (!fs::exists(sink.Rotated())) {
    // Ends the loop if the sink never moves the file aside.
    ASSERT_LT(sent, 100);
    sink.Send("WatchAds_SpeedUp", {});
    ++sent;
    EXPECT_LE(fs::file_size(sink.File()), 400u);
  }
  EXPECT_EQ(sink.Rotated(), dir.path / "analytics.1.jsonl");
  // The loop stops at the send that moved the file, so this should be sent - 1 lines.
  const std::size_t before = Lines(sink.Rotated()).size();
  EXPECT_EQ(before + Lines(sink.File()).size(), std::size_t(sent)) << "no line is lost";
  EXPECT_EQ(Lines(sink.File()).size(), 1u) << "the new file starts with the line that moved it";
  // At the next limit the older file is replaced, so two files at most.
  for (int i = 0; i < sent; ++i) sink.Send("FinishAds_SpeedUp", {});
  // One line was already in the current file, so sent more, each a character longer, must pass the
  // limit again.
  EXPECT_EQ(Lines(sink.Rotated()).back()["event"], "FinishAds_SpeedUp");
  // Counts every entry in the folder, so a leftover under another name would fail too.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);
}

TEST(JsonLinesAnalytics, AFolderThatCannotBeWrittenIsSaidOnceAndCostsNothingElse) {
  testing_support::TempDir dir;
  // A regular file used as a parent folder makes the path unusable whatever the user's
  // permissions.
  dir.Write("blocked", "a file where the folder should be");
  engine::LogCapture log;
  JsonLinesAnalytics sink(dir.path / "blocked" / "analytics.jsonl", 1 << 20, At);
  for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(sink.Send("FinishTips_None", {}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "analytics: cannot write"), 1);
}
