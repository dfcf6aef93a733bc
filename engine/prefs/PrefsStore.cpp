#include "engine/prefs/PrefsStore.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/DamagedFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";

// "1" when the table has just the two columns, key being the TEXT primary key.
constexpr const char* kColumnsUsable =
    "SELECT (SELECT count(*) FROM pragma_table_info('prefs')) = 2"
    " AND EXISTS(SELECT 1 FROM pragma_table_info('prefs')"
    "            WHERE name = 'key' AND upper(type) = 'TEXT' AND pk = 1)"
    " AND EXISTS(SELECT 1 FROM pragma_table_info('prefs') WHERE name = 'value' AND pk = 0);";

// Another copy of the game (or a backup tool) may hold the file for a moment; wait that long
// rather than fail a write at once.
constexpr int kBusyTimeoutMs = 250;

std::string Utf8(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

// The file's content cannot be trusted, as opposed to the file being out of reach right now.
bool MeansDamaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// An empty file is a new database to SQLite; anything else must start with its header.
bool LooksLikeDatabase(const fs::path& file, std::string& reason) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;  // missing or unreadable: sqlite3_open_v2 reports which
  static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
  char header[sizeof kMagic] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return true;
  if (in.gcount() == sizeof header && std::equal(header, header + sizeof header, kMagic))
    return true;
  reason = "the file does not start with the SQLite header";
  return false;
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
  return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

// Steps `sql` to the end, collecting the first column of each row; SQLITE_DONE when it ran.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  rows.clear();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  return rc;
}

std::string Reason(sqlite3* db, int rc) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

}  // namespace

void PrefsStore::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void PrefsStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

bool PrefsStore::Open(const fs::path& file) {
  return Open(file, SystemClock());
}

bool PrefsStore::Open(const fs::path& file, const IClock& clock) {
  Close();
  path_ = file;
  openError_.clear();
  damagedCopy_.clear();
  salvaged_.clear();
  foreignSchema_ = false;

  std::string reason;
  const Attempt first = TryOpen(reason);
  if (first == Attempt::Opened) return true;
  if (first == Attempt::Failed)
    return Fail(fmt::format("Cannot open the preference store {}: {}", file.string(), reason));

  Close();
  Log::Error(fmt::format("The preference store {} is damaged and cannot be used: {}", file.string(),
                         reason));
  const MoveAsideResult moved = MoveDamagedDatabaseAside(file, clock.Now());
  if (!moved.moved)
    return Fail(fmt::format("The damaged preference store {} was left in place: {}", file.string(),
                            moved.error));

  std::string again;
  if (TryOpen(again) != Attempt::Opened)
    return Fail(fmt::format("Cannot create a new preference store {}: {}", file.string(), again));
  damagedCopy_ = moved.movedTo;
  Salvage(damagedCopy_);
  if (salvaged_.empty())
    Log::Warning(
        fmt::format("Started with an empty preference store {}; the damaged one is kept as {}",
                    file.string(), damagedCopy_.string()));
  else
    Log::Warning(fmt::format(
        "Started a new preference store {} with the {} values read back from the damaged one "
        "({}); the damaged one is kept as {}",
        file.string(), salvaged_.size(), fmt::join(salvaged_, ", "), damagedCopy_.string()));
  return true;
}

void PrefsStore::Salvage(const fs::path& damaged) {
  if (foreignSchema_) return;  // someone else's table: its rows are not our values
  sqlite3* raw = nullptr;
  // Read-only: the copy is evidence and stays byte for byte as it was found.
  const int rc = sqlite3_open_v2(Utf8(damaged).c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  Db source(raw);
  if (rc != SQLITE_OK) return;
  sqlite3_stmt* rawStmt = nullptr;
  if (sqlite3_prepare_v2(raw, "SELECT key, value FROM prefs;", -1, &rawStmt, nullptr) != SQLITE_OK)
    return;
  Stmt rows(rawStmt);
  // A broken page ends the scan; the rows before it are kept.
  while (sqlite3_step(rawStmt) == SQLITE_ROW) {
    if (sqlite3_column_type(rawStmt, 0) != SQLITE_TEXT ||
        sqlite3_column_type(rawStmt, 1) == SQLITE_NULL)
      continue;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rawStmt, 0));
    const std::string key(text ? text : "", std::size_t(sqlite3_column_bytes(rawStmt, 0)));
    const int bound = sqlite3_bind_value(upsert_.get(), 2, sqlite3_column_value(rawStmt, 1));
    if (Run(upsert_.get(), WriteKind::Set, key, bound) &&
        std::find(salvaged_.begin(), salvaged_.end(), key) == salvaged_.end())
      salvaged_.push_back(key);
  }
}

bool PrefsStore::OpenAnother(const fs::path& file) {
  Close();
  path_ = file;
  openError_.clear();
  damagedCopy_.clear();
  salvaged_.clear();
  std::string reason;
  if (TryOpen(reason) == Attempt::Opened) return true;
  return Fail(fmt::format("Cannot open the preference store {}: {}", file.string(), reason));
}

void PrefsStore::Close() {
  select_.reset();
  upsert_.reset();
  delete_.reset();
  deleteAll_.reset();
  db_.reset();
}

bool PrefsStore::Fail(std::string message) {
  Close();
  Log::Error(message);
  openError_ = std::move(message);
  return false;
}

PrefsStore::Attempt PrefsStore::TryOpen(std::string& reason) {
  // Judge the header ourselves first: given a file that is not a database, SQLite would still
  // take a journal or write-ahead log beside it for its own and empty it, losing that evidence.
  if (!LooksLikeDatabase(path_, reason)) return Attempt::Damaged;
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(Utf8(path_).c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
  db_.reset(raw);  // SQLite hands back a handle even on failure; it must be closed too
  if (rc != SQLITE_OK) {
    std::error_code ec;
    const fs::path folder = path_.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec))
      reason = fmt::format("the folder {} does not exist", folder.string());
    else
      reason = Reason(raw, rc);
    return MeansDamaged(rc) ? Attempt::Damaged : Attempt::Failed;
  }
  const Attempt configured = Configure(reason);
  if (configured != Attempt::Opened) Close();
  return configured;
}

// sqlite3_open_v2 reads nothing, so a garbage file only shows itself here.
PrefsStore::Attempt PrefsStore::Configure(std::string& reason) {
  sqlite3* db = db_.get();
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Without write permission SQLite quietly opens read-only and every write would fail later.
  if (sqlite3_db_readonly(db, "main") == 1) {
    reason = "the file is read-only";
    return Attempt::Failed;
  }

  // An SQL error at the schema steps means the file holds something we cannot use.
  const auto judge = [&](int rc, bool schemaStep) {
    reason = sqlite3_errmsg(db);
    const bool foreign = schemaStep && (rc & 0xff) == SQLITE_ERROR;
    foreignSchema_ = foreignSchema_ || foreign;
    const bool damaged = MeansDamaged(rc) || foreign;
    return damaged ? Attempt::Damaged : Attempt::Failed;
  };

  // FULL syncs each commit before it returns. TRUNCATE journal: SQLite syncs the truncation
  // that commits under FULL (deleting the journal would also need the folder synced, which only
  // EXTRA does), and unlike WAL the database file alone holds every committed write, so copying
  // or backing up prefs.sqlite3 by itself never misses recent progress. Writes are few and
  // small, so WAL's speed buys nothing here.
  std::vector<std::string> rows;
  int rc = Query(db, "PRAGMA synchronous=FULL;", rows);
  if (rc != SQLITE_DONE) return judge(rc, false);
  // A full check rather than quick_check: it also proves the key index matches the rows, and
  // the file is small enough for it to be cheap.
  if ((rc = Query(db, "PRAGMA integrity_check(3);", rows)) != SQLITE_DONE) return judge(rc, false);
  if (rows != std::vector<std::string>{"ok"}) {
    reason = fmt::format("integrity check failed: {}", fmt::join(rows, "; "));
    return Attempt::Damaged;
  }
  if ((rc = Query(db, "PRAGMA journal_mode=TRUNCATE;", rows)) != SQLITE_DONE)
    return judge(rc, false);
  if (rows != std::vector<std::string>{"truncate"}) {
    reason = fmt::format("cannot leave journal mode {} (is the file in use?)", fmt::join(rows, ""));
    return Attempt::Failed;
  }
  if ((rc = Query(db, kCreateTable, rows)) != SQLITE_DONE) return judge(rc, true);

  // An older or foreign prefs table with other columns would take or refuse writes by accident.
  if ((rc = Query(db, kColumnsUsable, rows)) != SQLITE_DONE) return judge(rc, true);
  if (rows != std::vector<std::string>{"1"}) {
    reason = "the prefs table does not have exactly the columns key (TEXT PRIMARY KEY) and value";
    foreignSchema_ = true;
    return Attempt::Damaged;
  }

  // Prepared once for the store's life; the upsert also proves key is unique.
  const std::pair<Stmt*, const char*> statements[] = {
      {&select_, "SELECT value FROM prefs WHERE key = ?1;"},
      {&upsert_,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value;"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1;"},
      {&deleteAll_, "DELETE FROM prefs;"},
  };
  for (const auto& [stmt, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt->reset(raw);
    if (rc != SQLITE_OK) return judge(rc, true);
  }
  return Attempt::Opened;
}

bool PrefsStore::Find(std::string_view key) const {
  if (!select_) return false;
  sqlite3_stmt* stmt = select_.get();
  int rc = BindText(stmt, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    Log::Error(fmt::format("Preference store {}: cannot read key \"{}\": {}", path_.string(), key,
                           sqlite3_errmsg(db_.get())));
  EndFind();
  return false;
}

void PrefsStore::EndFind() const {
  sqlite3_reset(select_.get());
  sqlite3_clear_bindings(select_.get());
}

std::int64_t PrefsStore::GetInt(std::string_view key, std::int64_t defaultValue) const {
  if (!Find(key)) return defaultValue;
  if (sqlite3_column_type(select_.get(), 0) == SQLITE_INTEGER)
    defaultValue = sqlite3_column_int64(select_.get(), 0);
  EndFind();
  return defaultValue;
}

double PrefsStore::GetFloat(std::string_view key, double defaultValue) const {
  if (!Find(key)) return defaultValue;
  if (sqlite3_column_type(select_.get(), 0) == SQLITE_FLOAT)
    defaultValue = sqlite3_column_double(select_.get(), 0);
  EndFind();
  return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  if (!Find(key)) return result;
  sqlite3_stmt* stmt = select_.get();
  if (sqlite3_column_type(stmt, 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Length from column_bytes, so text holding a NUL comes back whole.
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0));
    result.assign(text ? text : "", text ? size : 0);
  }
  EndFind();
  return result;
}

std::optional<PrefsStore::StoredValue> PrefsStore::GetValue(std::string_view key) const {
  if (!Find(key)) return std::nullopt;
  sqlite3_stmt* stmt = select_.get();
  StoredValue v;
  const int type = sqlite3_column_type(stmt, 0);
  if (type == SQLITE_INTEGER) {
    v.type = StoredValue::Type::Integer;
    v.integer = sqlite3_column_int64(stmt, 0);
  } else if (type == SQLITE_FLOAT) {
    v.type = StoredValue::Type::Real;
    v.real = sqlite3_column_double(stmt, 0);
  }
  // Blobs by their bytes; numbers as SQLite spells them in text.
  const void* bytes = type == SQLITE_BLOB ? sqlite3_column_blob(stmt, 0)
                                          : static_cast<const void*>(sqlite3_column_text(stmt, 0));
  if (type == SQLITE_BLOB) v.type = StoredValue::Type::Blob;
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0));
  if (bytes) v.bytes.assign(static_cast<const char*>(bytes), size);
  EndFind();
  return v;
}

bool PrefsStore::HasKey(std::string_view key) const {
  if (!Find(key)) return false;
  EndFind();
  return true;
}

bool PrefsStore::SetInt(std::string_view key, std::int64_t value) {
  if (!upsert_) return RefuseWrite(WriteKind::Set, key, "the store is not open");
  return Run(upsert_.get(), WriteKind::Set, key, sqlite3_bind_int64(upsert_.get(), 2, value));
}

bool PrefsStore::SetFloat(std::string_view key, double value) {
  if (!upsert_) return RefuseWrite(WriteKind::Set, key, "the store is not open");
  if (std::isnan(value)) return RefuseWrite(WriteKind::Set, key, "the value is not a number");
  return Run(upsert_.get(), WriteKind::Set, key, sqlite3_bind_double(upsert_.get(), 2, value));
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (!upsert_) return RefuseWrite(WriteKind::Set, key, "the store is not open");
  return Run(upsert_.get(), WriteKind::Set, key, BindText(upsert_.get(), 2, value));
}

bool PrefsStore::DeleteKey(std::string_view key) {
  if (!delete_) return RefuseWrite(WriteKind::Delete, key, "the store is not open");
  return Run(delete_.get(), WriteKind::Delete, key, SQLITE_OK);
}

bool PrefsStore::DeleteAll() {
  if (!deleteAll_) return RefuseWrite(WriteKind::DeleteAll, {}, "the store is not open");
  return Run(deleteAll_.get(), WriteKind::DeleteAll, {}, SQLITE_OK);
}

bool PrefsStore::Run(sqlite3_stmt* stmt, WriteKind kind, std::string_view key, int bound) {
  int rc = bound;
  if (rc == SQLITE_OK && kind != WriteKind::DeleteAll) rc = BindText(stmt, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  // Read the message before reset, which may replace it.
  const std::string reason = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_.get());
  // SQLite says SQLITE_FULL for a write the disk had no room for; a sync or a truncation that
  // failed for the same reason is an I/O error with the system's errno behind it.
  const int systemErrno = sqlite3_system_errno(db_.get());
  const bool full =
      (rc & 0xff) == SQLITE_FULL ||
      ((rc & 0xff) == SQLITE_IOERR && (systemErrno == ENOSPC || systemErrno == EDQUOT));
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) {
    diskFull_ = false;
    return true;
  }
  return RefuseWrite(kind, key, reason, full);
}

bool PrefsStore::RefuseWrite(WriteKind kind, std::string_view key, std::string_view why,
                             bool diskFull) {
  diskFull_ = diskFull;
  const std::string what =
      kind == WriteKind::DeleteAll
          ? std::string("delete all keys")
          : fmt::format("{} key \"{}\"", kind == WriteKind::Set ? "write" : "delete", key);
  Log::Error(fmt::format("Preference store {}: cannot {}: {}", path_.string(), what, why));
  return false;
}

}  // namespace engine
