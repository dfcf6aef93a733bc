#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class IClock;

// The player's preferences and save record: one SQLite file holding
//   CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);
// ints as INTEGER, floats as REAL, strings as TEXT. Every write is its own transaction and is on
// disk when it returns. A file that cannot be used is moved aside, never replaced in place.
// A store that failed to open keeps working as an empty, read-only one: gets return their
// defaults and writes fail (logged), so the game carries on.
class PrefsStore {
 public:
  PrefsStore();
  ~PrefsStore();
  PrefsStore(PrefsStore&&) noexcept;
  PrefsStore& operator=(PrefsStore&&) noexcept;

  // Opens `file`, creating it when missing; its folder must already exist. A file that is not a
  // database, is corrupt or holds a prefs table we cannot use is moved to
  // "<file>.damaged-<local time>" (see DamagedFile.h) and a new empty store takes its place. The
  // clock stamps that name. False (with OpenError() naming the file) when no usable store could
  // be opened, e.g. the folder is missing, the file is read-only or another process has it locked.
  bool Open(const std::filesystem::path& file);
  bool Open(const std::filesystem::path& file, const IClock& clock);
  // A second connection to a store another one has opened (for a worker thread): never moves
  // the file aside; fails instead when it finds it unusable.
  bool OpenAnother(const std::filesystem::path& file);
  void Close();

  bool IsOpen() const { return db_ != nullptr; }
  const std::filesystem::path& Path() const { return path_; }
  // Why the last Open failed; empty after one that succeeded.
  const std::string& OpenError() const { return openError_; }
  // The last Open found the file damaged and started empty: the game should tell the player.
  bool RecoveredFromDamage() const { return !damagedCopy_.empty(); }
  // Where the damaged file now lives; empty unless RecoveredFromDamage().
  const std::filesystem::path& DamagedCopyPath() const { return damagedCopy_; }
  // The keys read back out of the damaged file into the new store (a corrupt page often spares
  // most rows); empty when nothing could be read.
  const std::vector<std::string>& SalvagedKeys() const { return salvaged_; }

  // A get returns the default when the key is missing or holds a value of another type.
  std::int64_t GetInt(std::string_view key, std::int64_t defaultValue) const;
  double GetFloat(std::string_view key, double defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  bool HasKey(std::string_view key) const;

  // A value as stored, whatever its type: any tool can write one, and a reader that must lose
  // nothing looks at what is there rather than at what it expects.
  struct StoredValue {
    enum class Type { Integer, Real, Text, Blob };
    Type type = Type::Text;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;  // the text or blob; an integer's or real's decimal text
  };
  std::optional<StoredValue> GetValue(std::string_view key) const;

  // Writes replace any value of any type. False when the write did not happen (logged with the
  // key and the reason); the previous value, if any, is then still there.
  bool SetInt(std::string_view key, std::int64_t value);
  bool SetFloat(std::string_view key, double value);  // NaN is refused: SQLite would store NULL
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);  // true also when the key was not there
  bool DeleteAll();
  // Whether the last write failed because the disk (or the user's quota) is full: room freed
  // elsewhere may let it through.
  bool LastWriteFoundDiskFull() const { return diskFull_; }

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

  enum class Attempt { Opened, Damaged, Failed };
  Attempt TryOpen(std::string& reason);
  Attempt Configure(std::string& reason);
  bool Fail(std::string message);
  // Copies what rows of the prefs table can still be read from `damaged` into this store.
  void Salvage(const std::filesystem::path& damaged);

  // Steps the lookup for `key`; true when a row is current. The caller reads it, then EndFind().
  bool Find(std::string_view key) const;
  void EndFind() const;
  enum class WriteKind { Set, Delete, DeleteAll };
  // Runs a write whose value (if any) is bound with result `bound`; binds `key` when the
  // statement takes one. Logs a failure with the key and SQLite's reason.
  bool Run(sqlite3_stmt* stmt, WriteKind kind, std::string_view key, int bound);
  bool RefuseWrite(WriteKind kind, std::string_view key, std::string_view why,
                   bool diskFull = false);

  // Declared first so it is destroyed last, after the statements that belong to it.
  Db db_;
  Stmt select_, upsert_, delete_, deleteAll_;
  std::filesystem::path path_;
  std::filesystem::path damagedCopy_;
  std::vector<std::string> salvaged_;
  std::string openError_;
  // The last damage found was a table of another shape, not a broken file: nothing to read back.
  bool foreignSchema_ = false;
  bool diskFull_ = false;
};

}  // namespace engine
