// The executable as a player or a script runs it: exit codes, messages, the data it leaves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

struct ProcessResult {
  int code;
  std::string output;
};

ProcessResult Exec(const std::string& args) {
  std::string cmd = std::string(HL_BINARY) + " " + args + " 2>&1";
  ProcessResult r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string TableSql(const fs::path& db) {
  sqlite3* h = nullptr;
  std::string sql;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT sql FROM sqlite_master WHERE name='prefs'", -1, &st, nullptr);
    if (st && sqlite3_step(st) == SQLITE_ROW)
      sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return sql;
}

}  // namespace

TEST(Executable, HeadlessFramesExitCleanlyAndLeaveThePreferenceStore) {
  testing_support::TempDir tmp;
  const fs::path& dir = tmp.path;
  ProcessResult r = Exec("--headless --frames 120 --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(TableSql(dir / "prefs.sqlite3"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
  EXPECT_TRUE(fs::exists(dir / "hamster-laps.log"));
  // Through the loading screen into the game scene.
  const auto loader = r.output.find("PlayerDataSystem.Instance.Init()");
  const auto game = r.output.find("AdsSystem.Instance.Initialize()");
  ASSERT_NE(loader, std::string::npos) << r.output;
  ASSERT_NE(game, std::string::npos) << r.output;
  EXPECT_LT(loader, game);
}

TEST(Executable, UnknownFlagExitsTwoWithTheUsage) {
  ProcessResult r = Exec("--bogus");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("--bogus"), std::string::npos);
  EXPECT_NE(r.output.find("Usage:"), std::string::npos);
}

TEST(Executable, UnwritableDataFolderExitsOneNamingIt) {
  testing_support::TempDir tmp;
  const fs::path& dir = tmp.path;
  fs::path file = dir / "not-a-folder";
  { std::ofstream(file) << "x"; }
  ProcessResult r = Exec("--headless --frames 1 --data-dir " + (file / "sub").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find((file / "sub").string()), std::string::npos) << r.output;
}

TEST(Executable, ScreenshotWritesAPng) {
  testing_support::TempDir tmp;
  const fs::path& dir = tmp.path;
  ProcessResult r = Exec("--headless --frames 10 --data-dir " + dir.string() + " --screenshot " +
                         (dir / "s.png").string());
  EXPECT_EQ(r.code, 0) << r.output;
  std::ifstream png(dir / "s.png", std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}
