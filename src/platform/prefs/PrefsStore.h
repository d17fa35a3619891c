#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A stored preference: exactly one of int, float or string.
using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;
};

// A row as the file holds it, whatever that is: `value` is empty for a row this store could
// not have written (edited by hand: NULL, a blob, an integer beyond 32 bits), and `storedAs`
// then says what the row holds instead.
struct PrefRow {
  std::string key;
  std::optional<PrefValue> value;
  std::string storedAs;
};

// The file at the store's path is no preference store this code can read: not a database,
// damaged, empty, or a database of another shape. Thrown by the Existing mode, which leaves
// the file alone; the Create mode moves such a file aside instead.
class UnreadableStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A write (or a transaction's begin or commit) did not land: the disk is full, the file can
// no longer be written, another process holds the lock. Nothing of it was stored. `reason`
// says why in a few words a player understands ("the disk is full").
class PrefsWriteError : public std::runtime_error {
 public:
  PrefsWriteError(const std::string& what, std::string reason)
      : std::runtime_error(what), reason_(std::move(reason)) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// The player's preference store: typed int, float and string values by string key, in one
// SQLite file (`prefs.sqlite3`) in the data folder.
//
// Durability: WAL journal with synchronous=FULL, and every write is its own transaction,
// committed before the call returns. A write that returned survives a kill or a crash of
// the process (and a power loss, as far as the disk honours fsync); an interrupted write is
// rolled back on the next open, so the store is never left half-written.
//
// Types: a key holds one value of one type; writing it again with another type replaces
// value and type. A read asks for one type and gets the caller's default when the key is
// absent OR holds a value of another type: an int is never read as a float or a string as
// a number, because a silent conversion would hide a caller that uses one key for two
// things. HasKey reports the key whatever its type.
//
// Creation is atomic: a new store is built complete (table, WAL journal mode) under a
// temporary name, `prefs.sqlite3.new-<pid>`, then linked into place. A process killed at any
// moment leaves either no store or a whole one; the temporary files of a killed creation are
// removed by the next open. A journal found without its store is set aside as
// `prefs.sqlite3.orphan-<n>-wal` (with a warning), never replayed into the new one.
//
// Unreadable files: on open, a file that is not a database, fails SQLite's quick check (the
// table's CHECK aside: rows of a wrong type leave the file readable, see SetAsideOddRows), is
// empty, has no `prefs` table or holds one of another shape is renamed to
// `prefs.sqlite3.corrupt-<n>` (the smallest n not taken; its -wal and -shm files move along
// as `...corrupt-<n>-wal` / `-shm`, so the copy stays openable for inspection). A file is
// never adopted by adding the table to it. The checks run before anything is written, so the
// moved files hold exactly what was found. A warning naming both paths is logged and a fresh
// store is started.
//
// Everything else throws std::runtime_error with one message that names the path and says
// what to do: a data folder that is a file, a store path that is a folder, a read-only store
// (refused at open, rather than failing at the first write during play), a folder that
// cannot be created or written, a store another process keeps locked, a disk error.
//
// Transactions: writes between BeginTransaction and CommitTransaction land together or not
// at all, so a kill never leaves a group of related keys half-written.
//
// Keys are bound as parameters, never spliced into SQL, so any string is a valid key.
// Main thread only.
class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  static constexpr const char* kSetAsideTable = "prefs_set_aside";

  enum class OpenMode {
    Create,    // create the folder and the store when missing; move an unreadable store aside
    Existing,  // the store must exist; an unreadable one throws and is left untouched. For
               // the tools: a store on a read-only mount, immutable or on a full disk reads
  };

  explicit PrefsStore(const std::filesystem::path& dataDir, OpenMode mode = OpenMode::Create);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  static std::filesystem::path StorePath(const std::filesystem::path& dataDir);
  // Whether `dataDir` holds a store file. A path that cannot hold one (the data folder is a
  // file, the store's path is a folder) throws std::runtime_error saying so; a folder that
  // does not exist holds none.
  static bool Exists(const std::filesystem::path& dataDir);
  const std::filesystem::path& path() const { return path_; }

  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  void SetInt(std::string_view key, int value);
  // NaN cannot be stored (SQLite turns it into NULL) and throws std::invalid_argument.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Every key with its value, sorted by key (bytewise). A row this store could not have
  // written (edited by hand) throws std::runtime_error naming the key.
  std::vector<PrefEntry> Entries() const;
  // Every row with what it holds, sorted by key; never throws for what a row holds.
  std::vector<PrefRow> Rows() const;

  // Moves the rows this store could not have written (those Rows() gives no value) out of
  // the way, into the table kSetAsideTable of the same file with the time they were found,
  // and returns them. The game reads its default in their place and would overwrite them;
  // set aside, the rest of the store goes on being used and nothing is lost. One transaction.
  std::vector<PrefRow> SetAsideOddRows();
  // How many rows were ever set aside (0 when none was).
  size_t SetAsideCount() const;

  // One transaction at a time; a store closed with one open rolls it back.
  void BeginTransaction();
  void CommitTransaction();
  void RollbackTransaction();
  bool InTransaction() const { return inTransaction_; }

 private:
  void OpenFile(OpenMode mode);
  void OpenConnection(OpenMode mode, bool immutable);
  void CloseFile();
  void Write(sqlite3_stmt* statement, std::string_view key, const char* what);
  sqlite3_stmt* Prepare(const char* sql);
  void RunTransactionSql(const char* sql, const char* what);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* entries_ = nullptr;
  bool inTransaction_ = false;
};

}  // namespace platform
