#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "support/FileBytes.h"

using namespace engine;
using namespace std::string_literals;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

namespace {

using Value = std::variant<std::int64_t, double, std::string>;

// Pseudo-random bytes, the same on every run.
std::string Garbage(std::size_t n, std::uint32_t seed) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
  return s;
}

// Reads the file through a connection of its own, as another program would: the first column
// of each row, bound to `param` when given.
std::vector<std::optional<std::string>> Column(const fs::path& file, const char* sql,
                                               std::optional<std::string> param = {}) {
  std::vector<std::optional<std::string>> out;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  if (param) sqlite3_bind_text(stmt, 1, param->data(), int(param->size()), SQLITE_TRANSIENT);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    out.push_back(text ? std::optional<std::string>(
                             std::string(text, std::size_t(sqlite3_column_bytes(stmt, 0))))
                       : std::nullopt);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

void Exec(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

bool Set(PrefsStore& store, const std::string& key, const Value& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return store.SetInt(key, *i);
  if (auto* d = std::get_if<double>(&v)) return store.SetFloat(key, *d);
  return store.SetString(key, std::get<std::string>(v));
}

constexpr std::int64_t kIntDefault = 7777;
constexpr double kFloatDefault = 7777.5;
const std::string kStringDefault = "<default>";

// What each getter returns for the key, with defaults no stored value uses.
struct Gets {
  std::int64_t i;
  double d;
  std::string s;
};
Gets GetAll(const PrefsStore& store, const std::string& key) {
  return {store.GetInt(key, kIntDefault), store.GetFloat(key, kFloatDefault),
          store.GetString(key, kStringDefault)};
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           fmt::format("hamster-laps-{}-{}-{}", info->test_suite_name(), info->name(), getpid());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.sqlite3";
    Log::SetStderrEnabled(false);
  }
  void TearDown() override {
    Log::SetStderrEnabled(true);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::vector<std::string> FilesInDir(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  fs::path file_;
};

struct TypedCase {
  std::string key;
  Value value;
  const char* sqlType;
};

const std::vector<TypedCase>& TypedCases() {
  static const std::vector<TypedCase> cases = {
      {"zero", std::int64_t{0}, "integer"},
      {"negative", std::int64_t{-42}, "integer"},
      {"largest", std::numeric_limits<std::int64_t>::max(), "integer"},
      {"smallest", std::numeric_limits<std::int64_t>::min(), "integer"},
      {"tenth", 0.1, "real"},
      {"whole", 3.0, "real"},  // must stay REAL although it has no fraction
      {"huge", -2.5e300, "real"},
      {"infinite", std::numeric_limits<double>::infinity(), "real"},
      {"subnormal", std::numeric_limits<double>::denorm_min(), "real"},
      {"empty", ""s, "text"},
      {"digits", "12"s, "text"},  // text that looks like a number stays text
      {"word", "hamster"s, "text"},
      {"inner nul", "a\0b"s, "text"},
      {"save", std::string(100'000, 'x'), "text"},
  };
  return cases;
}

Gets Expected(const Value& v) {
  Gets g{kIntDefault, kFloatDefault, kStringDefault};
  if (auto* i = std::get_if<std::int64_t>(&v)) g.i = *i;
  if (auto* d = std::get_if<double>(&v)) g.d = *d;
  if (auto* s = std::get_if<std::string>(&v)) g.s = *s;
  return g;
}

}  // namespace

// Each value comes back from a new store exactly, under its own SQL type, and only through the
// getter of its type: the others return their defaults.
TEST_F(PrefsStoreTest, EachTypeRoundTripsAcrossReopenWithItsSqlType) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    for (const TypedCase& c : TypedCases()) EXPECT_TRUE(Set(store, c.key, c.value)) << c.key;
  }  // closed without an explicit Close
  PrefsStore store;
  ASSERT_TRUE(store.Open(file_));
  EXPECT_FALSE(store.RecoveredFromDamage());
  for (const TypedCase& c : TypedCases()) {
    SCOPED_TRACE(c.key);
    const Gets got = GetAll(store, c.key);
    const Gets want = Expected(c.value);
    EXPECT_EQ(got.i, want.i);
    EXPECT_EQ(got.d, want.d);  // exact: REAL holds a double bit for bit
    EXPECT_EQ(got.s, want.s);
    EXPECT_EQ(Column(file_, "SELECT typeof(value) FROM prefs WHERE key = ?1", c.key),
              std::vector<std::optional<std::string>>{c.sqlType});
  }
}

// What a write leaves is complete in prefs.sqlite3 itself the moment it returns, while the
// store is still open: a copy of that one file has it (it would not under a write-ahead log).
// Whether it also reached the disk surface only a power cut could show; synchronous=FULL sees
// to that.
TEST_F(PrefsStoreTest, EveryWriteIsInTheDatabaseFileWhenItReturns) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(file_));
  const fs::path copy = dir_ / "copy.sqlite3";
  const std::vector<std::pair<const char*, std::function<bool()>>> steps = {
      {"int", [&] { return store.SetInt("coins", 12); }},
      {"float", [&] { return store.SetFloat("volume", 0.25); }},
      {"string", [&] { return store.SetString("slot0", "{\"laps\":3}"); }},
      {"overwrite", [&] { return store.SetInt("coins", 13); }},
      {"delete", [&] { return store.DeleteKey("volume"); }},
  };
  const std::vector<std::vector<std::optional<std::string>>> after = {
      {"coins=12"},
      {"coins=12", "volume=0.25"},
      {"coins=12", "slot0={\"laps\":3}", "volume=0.25"},
      {"coins=13", "slot0={\"laps\":3}", "volume=0.25"},
      {"coins=13", "slot0={\"laps\":3}"},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].first);
    ASSERT_TRUE(steps[i].second());
    fs::copy_file(file_, copy, fs::copy_options::overwrite_existing);
    EXPECT_EQ(Column(copy, "SELECT key || '=' || value FROM prefs ORDER BY key"), after[i]);
    // Committed by emptying the journal (a step SQLite syncs), not by deleting it.
    EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite3-journal"));
    EXPECT_EQ(fs::file_size(dir_ / "prefs.sqlite3-journal"), 0u);
  }
}

TEST_F(PrefsStoreTest, WritingAnotherTypeReplacesTheValue) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(file_));
  ASSERT_TRUE(store.SetInt("best", 5));
  ASSERT_TRUE(store.SetString("best", "five"));
  EXPECT_EQ(store.GetInt("best", -1), -1);
  EXPECT_EQ(store.GetString("best", ""), "five");
  EXPECT_EQ(Column(file_, "SELECT typeof(value) FROM prefs"),
            std::vector<std::optional<std::string>>{"text"});
}

TEST_F(PrefsStoreTest, HasDeleteAndDeleteAllPersist) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetFloat("b", 2.0));
    ASSERT_TRUE(store.SetString("c", std::string_view()));  // empty, with no characters behind it
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("c"));
    EXPECT_TRUE(store.DeleteKey("a"));
    EXPECT_TRUE(store.DeleteKey("never there"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_TRUE(store.HasKey("b"));
  }
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(file_));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_TRUE(Column(file_, "SELECT key FROM prefs").empty());
}

// Keys reach SQLite only as bound parameters, so quotes and SQL in them are just characters.
TEST_F(PrefsStoreTest, KeysWithQuotesAndUnicodeAreStoredExactly) {
  const std::vector<std::string> keys = {
      "it's",  "say \"hi\"", "'); DROP TABLE prefs; --", "ハムスター", "🐹 laps", "Coins",
      "coins", "%_?1",
  };
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    for (const std::string& k : keys) ASSERT_TRUE(store.SetString(k, k + " — ünïcødé 滚轮"));
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(file_));
  for (const std::string& k : keys) EXPECT_EQ(store.GetString(k, ""), k + " — ünïcødé 滚轮") << k;
  std::vector<std::optional<std::string>> want(keys.begin(), keys.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Column(file_, "SELECT key FROM prefs ORDER BY key"), want);
}

TEST_F(PrefsStoreTest, SchemaIsStoredAsWritten) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
  }
  EXPECT_EQ(Column(file_,
                   "SELECT type || ' ' || name || ': ' || sql FROM sqlite_master "
                   "WHERE sql IS NOT NULL"),
            std::vector<std::optional<std::string>>{
                "table prefs: CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"});
}

// SQLite would store NULL for NaN, which the table refuses; the store says so up front.
TEST_F(PrefsStoreTest, NotANumberIsRefusedAndTheOldValueKept) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(file_));
  ASSERT_TRUE(store.SetFloat("speed", 1.5));
  LogCapture log;
  EXPECT_FALSE(store.SetFloat("speed", std::nan("")));
  EXPECT_EQ(store.GetFloat("speed", 0.0), 1.5);
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_NE(log.Records()[0].message.find("\"speed\""), std::string::npos);
  EXPECT_NE(log.Records()[0].message.find("not a number"), std::string::npos);
}

// Another program holding the write lock makes writes fail; each failure is logged with its key
// and SQLite's reason, and the store works again once the lock is gone.
TEST_F(PrefsStoreTest, FailedWriteIsLoggedAndTheStoreCarriesOn) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(file_));
  ASSERT_TRUE(store.SetInt("coins", 1));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  EXPECT_FALSE(store.SetInt("coins", 2));
  EXPECT_FALSE(store.DeleteAll());
  ASSERT_EQ(log.Count(LogLevel::Error, "database is locked"), 2);
  EXPECT_NE(log.Records()[0].message.find("\"coins\""), std::string::npos);
  EXPECT_NE(log.Records()[0].message.find(file_.string()), std::string::npos);
  EXPECT_EQ(store.GetInt("coins", 0), 1);  // reading is still allowed
  ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  EXPECT_TRUE(store.SetInt("coins", 3));
  EXPECT_EQ(store.GetInt("coins", 0), 3);
}

// Files SQLite can read with a prefs table we can use are opened as they are.
TEST_F(PrefsStoreTest, UsableFilesAreKept) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::int64_t coins;
  };
  const std::vector<Case> cases = {
      {"empty file", [](const fs::path& f) { WriteBytes(f, ""); }, -1},
      {"made by another program",
       [](const fs::path& f) {
         Exec(f,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
              "INSERT INTO prefs VALUES('coins', 40);");
       },
       40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = dir_ / c.name;
    fs::create_directory(dir);
    c.make(dir / "prefs.sqlite3");
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir / "prefs.sqlite3"));
    EXPECT_FALSE(store.RecoveredFromDamage());
    EXPECT_EQ(store.GetInt("coins", -1), c.coins);
    EXPECT_TRUE(store.SetInt("coins", 41));
    for (const std::string& name : FilesInDir(dir)) EXPECT_EQ(name.find("damaged"), name.npos);
  }
}

// A file that cannot be used is kept, byte for byte, under a dated name, and the game goes on
// with a new empty store where it was.
TEST_F(PrefsStoreTest, DamagedFileIsMovedAsideAndReplacedByAnEmptyStore) {
  const auto sqlite = [](const char* sql) { return [sql](const fs::path& f) { Exec(f, sql); }; };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"garbage", [](const fs::path& f) { WriteBytes(f, Garbage(4096, 1)); }},
      {"short", [](const fs::path& f) { WriteBytes(f, "SQLite"); }},
      {"header then garbage",
       [](const fs::path& f) { WriteBytes(f, "SQLite format 3"s + '\0' + Garbage(8192, 2)); }},
      {"broken page",
       [](const fs::path& f) {
         {
           PrefsStore store;
           ASSERT_TRUE(store.Open(f));
           for (int i = 0; i < 200; ++i)
             ASSERT_TRUE(store.SetString(fmt::format("k{}", i), std::string(100, 'v')));
         }
         std::string bytes = ReadBytes(f);
         const std::size_t pageSize =
             std::size_t(std::uint8_t(bytes[16])) << 8 | std::uint8_t(bytes[17]);
         // The prefs table's root page gets a page type that does not exist.
         bytes[pageSize] = 0x07;
         WriteBytes(f, bytes);
       }},
      {"foreign prefs table",
       sqlite("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00');")},
      {"key not unique", sqlite("CREATE TABLE prefs(key TEXT NOT NULL, value NOT NULL);"
                                "INSERT INTO prefs VALUES('a', 1);")},
      {"numeric keys",
       sqlite("CREATE TABLE prefs(key INTEGER PRIMARY KEY NOT NULL, value NOT NULL);")},
      {"prefs is a view",
       sqlite(
           "CREATE TABLE t(key TEXT PRIMARY KEY, value); CREATE VIEW prefs AS SELECT * FROM t;")},
  };
  const FakeClock clock(DateTime::FromLocal(2026, 12, 22, 21, 15, 0, 60));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = dir_ / c.name;
    fs::create_directory(dir);
    const fs::path file = dir / "prefs.sqlite3";
    c.make(file);
    const std::string original = ReadBytes(file);

    LogCapture log;
    {
      PrefsStore store;
      ASSERT_TRUE(store.Open(file, clock)) << store.OpenError();
      EXPECT_TRUE(store.RecoveredFromDamage());
      EXPECT_EQ(store.DamagedCopyPath(), dir / "prefs.sqlite3.damaged-20261222-211500");
      EXPECT_FALSE(store.HasKey("a"));
      EXPECT_TRUE(store.SetInt("coins", 5));
    }
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3.damaged-20261222-211500"), original);
    EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "empty preference store"), 1);

    PrefsStore again;
    ASSERT_TRUE(again.Open(file, clock));
    EXPECT_FALSE(again.RecoveredFromDamage());
    EXPECT_EQ(again.GetInt("coins", 0), 5);
  }
}

// The journal and write-ahead files move with the file they belong to, and no earlier damaged
// copy (nor a stray companion of one) with the same time stamp is replaced.
TEST_F(PrefsStoreTest, DamagedFileTakesItsCompanionsAndNeverReplacesAnEarlierCopy) {
  WriteBytes(file_, Garbage(2048, 3));
  WriteBytes(dir_ / "prefs.sqlite3-journal", Garbage(600, 4));
  WriteBytes(dir_ / "prefs.sqlite3-wal", Garbage(700, 5));
  WriteBytes(dir_ / "prefs.sqlite3.damaged-20261222-211500", "earlier");
  WriteBytes(dir_ / "prefs.sqlite3.damaged-20261222-211500-2-wal", "stray");
  const FakeClock clock(DateTime::FromLocal(2026, 12, 22, 21, 15, 0, 0));

  PrefsStore store;
  ASSERT_TRUE(store.Open(file_, clock));
  const std::string moved = "prefs.sqlite3.damaged-20261222-211500-3";
  EXPECT_EQ(store.DamagedCopyPath(), dir_ / moved);
  EXPECT_TRUE(ReadBytes(dir_ / moved) == Garbage(2048, 3));
  EXPECT_TRUE(ReadBytes(dir_ / (moved + "-journal")) == Garbage(600, 4));
  EXPECT_TRUE(ReadBytes(dir_ / (moved + "-wal")) == Garbage(700, 5));
  EXPECT_EQ(ReadBytes(dir_ / "prefs.sqlite3.damaged-20261222-211500"), "earlier");
  EXPECT_EQ(ReadBytes(dir_ / "prefs.sqlite3.damaged-20261222-211500-2-wal"), "stray");
  EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite3-wal"));
  EXPECT_TRUE(store.SetString("slot0", "{}"));
  EXPECT_EQ(store.GetString("slot0", ""), "{}");
  // The new store's own journal, if any, is empty between writes.
  EXPECT_EQ(ReadBytes(dir_ / "prefs.sqlite3-journal"), "");
}

// When the file is out of reach the store reports it, touches nothing and carries on empty.
TEST_F(PrefsStoreTest, UnreachableFileFailsToOpenAndIsLeftAlone) {
  sqlite3* locker = nullptr;
  struct Case {
    const char* name;
    fs::path file;
    std::function<void()> before, after;
  };
  const std::vector<Case> cases = {
      {"missing folder", dir_ / "missing" / "prefs.sqlite3", [] {}, [] {}},
      {"a folder in its place", dir_ / "folder" / "prefs.sqlite3",
       [&] { fs::create_directories(dir_ / "folder" / "prefs.sqlite3"); }, [] {}},
      {"locked by another program", dir_ / "locked" / "prefs.sqlite3",
       [&] {
         fs::create_directory(dir_ / "locked");
         Exec(dir_ / "locked" / "prefs.sqlite3",
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
              "INSERT INTO prefs VALUES('coins', 7);");
         ASSERT_EQ(sqlite3_open((dir_ / "locked" / "prefs.sqlite3").c_str(), &locker), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       [&] { sqlite3_close(locker); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    const std::vector<std::string> filesBefore = fs::exists(c.file.parent_path())
                                                     ? FilesInDir(c.file.parent_path())
                                                     : std::vector<std::string>{};
    const std::string bytesBefore = fs::is_regular_file(c.file) ? ReadBytes(c.file) : "";

    LogCapture log;
    PrefsStore store;
    EXPECT_FALSE(store.Open(c.file));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.RecoveredFromDamage());
    EXPECT_NE(store.OpenError().find(c.file.string()), std::string::npos) << store.OpenError();
    EXPECT_EQ(log.Count(LogLevel::Error, c.file.string()), 1);
    EXPECT_EQ(store.GetInt("coins", -1), -1);
    EXPECT_FALSE(store.SetInt("coins", 8));
    c.after();

    const std::vector<std::string> filesAfter = fs::exists(c.file.parent_path())
                                                    ? FilesInDir(c.file.parent_path())
                                                    : std::vector<std::string>{};
    EXPECT_EQ(filesAfter, filesBefore);
    EXPECT_EQ(fs::is_regular_file(c.file) ? ReadBytes(c.file) : "", bytesBefore);
  }
}

// A value written by another program is there to read whatever its type: the bytes of a blob,
// a number's decimal text.
TEST_F(PrefsStoreTest, AValueOfAnyTypeCanBeReadAsStored) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    ASSERT_TRUE(store.SetInt("i", -42));
    ASSERT_TRUE(store.SetFloat("r", 2.5));
    ASSERT_TRUE(store.SetString("t", "a\0b"s));
  }
  Exec(file_, "INSERT INTO prefs VALUES('b', x'00ff7b');");
  PrefsStore store;
  ASSERT_TRUE(store.Open(file_));
  using Type = PrefsStore::StoredValue::Type;
  const struct {
    const char* key;
    Type type;
    std::string bytes;
  } cases[] = {
      {"i", Type::Integer, "-42"},
      {"r", Type::Real, "2.5"},
      {"t", Type::Text, "a\0b"s},
      {"b", Type::Blob, "\x00\xff{"s},
  };
  for (const auto& c : cases) {
    const auto v = store.GetValue(c.key);
    ASSERT_TRUE(v) << c.key;
    EXPECT_EQ(v->type, c.type) << c.key;
    EXPECT_EQ(v->bytes, c.bytes) << c.key;
  }
  EXPECT_EQ(store.GetValue("i")->integer, -42);
  EXPECT_EQ(store.GetValue("r")->real, 2.5);
  EXPECT_FALSE(store.GetValue("missing"));
}

// A damaged file often still gives its rows: they are read back into the new store, and the
// damaged file is kept as it was.
TEST_F(PrefsStoreTest, RowsThatCanStillBeReadComeBackFromADamagedFile) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    ASSERT_TRUE(store.SetString("GameSave1", "{\"slot\":1}"));
    ASSERT_TRUE(store.SetString("GameSave2", "{\"slot\":2}"));
    ASSERT_TRUE(store.SetInt("IsLoadBackupData", 1));
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(store.SetString(fmt::format("k{}", i), "v"));
  }
  // The key index is broken; the rows themselves are whole.
  const auto root = Column(file_,
                           "SELECT rootpage FROM sqlite_master WHERE name = "
                           "'sqlite_autoindex_prefs_1'");
  ASSERT_EQ(root.size(), 1u);
  std::string bytes = ReadBytes(file_);
  const std::size_t pageSize = std::size_t(std::uint8_t(bytes[16])) << 8 | std::uint8_t(bytes[17]);
  const std::size_t page = std::stoul(*root[0]);
  std::fill_n(bytes.begin() + std::ptrdiff_t((page - 1) * pageSize), pageSize, '\x0d');
  WriteBytes(file_, bytes);

  LogCapture log;
  const FakeClock clock(DateTime::FromLocal(2026, 12, 22, 21, 15, 0, 60));
  PrefsStore store;
  ASSERT_TRUE(store.Open(file_, clock));
  EXPECT_TRUE(store.RecoveredFromDamage());
  EXPECT_EQ(ReadBytes(dir_ / "prefs.sqlite3.damaged-20261222-211500"), bytes);
  EXPECT_EQ(store.GetString("GameSave1", ""), "{\"slot\":1}");
  EXPECT_EQ(store.GetString("GameSave2", ""), "{\"slot\":2}");
  EXPECT_EQ(store.GetInt("IsLoadBackupData", 0), 1);
  EXPECT_EQ(store.SalvagedKeys().size(), 203u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "203 values read back"), 1);
}
