#include "platform/prefs/PrefsStore.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/host/Host.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// The file holds something this store cannot read; the constructor decides whether that
// moves the file aside or fails.
class UnreadableStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Quoted(std::string_view text) {
  std::string s = "\"";
  s.append(text);
  s += '"';
  return s;
}

std::string QuotedPath(const fs::path& path) {
  return Quoted(std::string_view(path.native()));
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
  path += std::string(suffix);
  return path;
}

// SQLite binds a null pointer as SQL NULL, so an empty view must still point at text.
const char* TextData(std::string_view text) {
  return text.data() ? text.data() : "";
}

int TextSize(std::string_view text) {
  if (text.size() > static_cast<size_t>(INT_MAX))
    throw std::length_error("preference text of " + std::to_string(text.size()) +
                            " bytes is too long to store");
  return static_cast<int>(text.size());
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, TextData(text), TextSize(text), SQLITE_TRANSIENT);
}

// Returns the statement to its unbound, reset state however the use ends, so a cached
// statement never holds a read lock or a stale binding between calls.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return std::string(text ? text : "",
                     static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Reads the column as T when it holds a T this store writes. NULL, blobs and integers beyond
// 32 bits read as nothing: only a hand-edited file holds them.
template <class T>
bool ReadAs(sqlite3_stmt* statement, int column, T& out) {
  const int type = sqlite3_column_type(statement, column);
  if constexpr (std::is_same_v<T, int>) {
    if (type != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(statement, column);
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
  } else if constexpr (std::is_same_v<T, float>) {
    if (type != SQLITE_FLOAT) return false;
    out = static_cast<float>(sqlite3_column_double(statement, column));
  } else {
    static_assert(std::is_same_v<T, std::string>);
    if (type != SQLITE_TEXT) return false;
    out = ColumnText(statement, column);
  }
  return true;
}

bool ReadValue(sqlite3_stmt* statement, int column, PrefValue& out) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      int v = 0;
      if (!ReadAs(statement, column, v)) return false;
      out = v;
      return true;
    }
    case SQLITE_FLOAT:
      out = static_cast<float>(sqlite3_column_double(statement, column));
      return true;
    case SQLITE_TEXT:
      out = ColumnText(statement, column);
      return true;
    default:
      return false;
  }
}

bool IsUnreadableCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string DescribeError(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int primary = rc & 0xff;
  if (db && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
             primary == SQLITE_PERM)) {
    const int err = sqlite3_system_errno(db);
    if (err != 0) text += std::string(" (") + std::strerror(err) + ")";
  }
  const int systemError = db ? sqlite3_system_errno(db) : 0;
  // What the player can do about the failures that are theirs to mend.
  if (primary == SQLITE_FULL || (systemError == ENOSPC && primary == SQLITE_IOERR))
    text += "; the disk is full: free some disk space and try again";
  else if (systemError == EROFS)
    text += "; the file system is read-only: remount it writable, or choose another data folder";
  else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    text += "; another process is using the store: close it and try again";
  else if (primary == SQLITE_READONLY)
    text += "; make the store and its folder writable, or choose another data folder";
  return text;
}

constexpr const char* kChooseAnother = "choose another data folder";

// What a failed write means for the player, in a few words.
std::string WriteFailureReason(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const int err = sqlite3_system_errno(db);
  if (primary == SQLITE_FULL || err == ENOSPC) return "the disk is full";
  if (primary == SQLITE_READONLY || err == EROFS || err == EACCES || err == EPERM)
    return "the save file cannot be written";
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    return "another program is using the save file";
  return std::string("the save file cannot be written (") + sqlite3_errstr(rc) + ")";
}

void EnsureFolder(const fs::path& dataDir) {
  std::error_code ec;
  const fs::file_status status = fs::status(dataDir, ec);
  if (fs::exists(status) && !fs::is_directory(status))
    throw std::runtime_error("data folder " + QuotedPath(dataDir) + " is a file, not a folder: " +
                             kChooseAnother + " or move the file away");
  fs::create_directories(dataDir, ec);
  if (ec)
    throw std::runtime_error("cannot create data folder " + QuotedPath(dataDir) + ": " +
                             ec.message() + "; " + kChooseAnother);
  if (::access(dataDir.c_str(), W_OK | X_OK) != 0) {
    const int err = errno;
    if (err == EROFS)
      throw std::runtime_error("data folder " + QuotedPath(dataDir) +
                               " is on a read-only file system: remount it writable or " +
                               kChooseAnother);
    throw std::runtime_error("data folder " + QuotedPath(dataDir) + " is not writable: " +
                             std::strerror(err) + "; make it writable or " + kChooseAnother);
  }
}

bool IsImmutable(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  const bool got = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  return got && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

// Why `store` cannot be written, and the one thing that mends it: a mode change helps only
// the file's owner, and neither it nor anything else helps on a read-only mount.
std::string ReadOnlyAdvice(const fs::path& store, const struct stat& info) {
  const std::string what = "preference store " + QuotedPath(store);
  struct statvfs fsInfo {};
  if (::statvfs(store.c_str(), &fsInfo) == 0 && (fsInfo.f_flag & ST_RDONLY) != 0)
    return what + " is on a read-only file system: remount it writable or " + kChooseAnother;
  if (IsImmutable(store))
    return what + " is marked immutable: remove the mark (chattr -i " + QuotedPath(store) +
           ", as root) or " + kChooseAnother;
  if (info.st_uid != ::geteuid() && ::geteuid() != 0)
    return what + " is read-only for this user: it belongs to user id " +
           std::to_string(info.st_uid) +
           "; run the game as that user, give the file to this one (chown), or " + kChooseAnother;
  return what + " is read-only: make it writable (chmod u+w " + QuotedPath(store) + ") or " +
         kChooseAnother;
}

// Refused at open: SQLite would open such a file read-only, and every write during play
// would fail. The superuser writes through missing permission bits, so for it a file
// without any is taken as meant to be read-only.
void CheckWritable(const fs::path& store) {
  struct stat info {};
  if (::stat(store.c_str(), &info) != 0) return;
  const bool denied = ::access(store.c_str(), W_OK) != 0;
  const bool noWriteBits = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  if (denied || (::geteuid() == 0 && noWriteBits) || IsImmutable(store))
    throw std::runtime_error(ReadOnlyAdvice(store, info));
}

// Runs `sql` on `db`, handing each row's first column to `onRow`; returns SQLITE_DONE or
// the failing code, with the message in `message`.
template <class OnRow>
int RunSql(sqlite3* db, const char* sql, OnRow&& onRow, std::string& message) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      onRow(text ? std::string(text) : std::string());
    }
  }
  if (code != SQLITE_DONE) message = DescribeError(db, code);
  sqlite3_finalize(statement);
  return code;
}

// WAL where the file system can share the journal's index in memory; DELETE (a rollback
// journal, removed at each commit, so the folder holds the store alone between commits, as
// with WAL after a close) where it cannot, in a browser.
const char* JournalModeSql() {
  return host::HasSharedMemoryFiles() ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
}

constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))"
    ") WITHOUT ROWID";

std::string CreationPrefix(const fs::path& store) {
  return store.filename().string() + ".new-";
}

fs::path CreationFile(const fs::path& store) {
  return store.parent_path() / (CreationPrefix(store) + std::to_string(::getpid()));
}

void RemoveQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Removes the temporary files of creations whose process is gone (killed before it linked
// its store into place). Those of a live process, another game starting now, stay.
void RemoveStaleCreations(const fs::path& store) {
  const std::string prefix = CreationPrefix(store);
  std::error_code ec;
  for (fs::directory_iterator it(store.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const char* digits = name.c_str() + prefix.size();
    long pid = 0;
    const auto [rest, error] = std::from_chars(digits, name.c_str() + name.size(), pid);
    if (error != std::errc() || rest == digits || pid <= 0) continue;
    if (pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    RemoveQuietly(it->path());
  }
}

void SyncPath(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A journal left without its store (the store file was deleted by hand) would be replayed
// into the new store: its rows would come back from nowhere. It is kept aside instead.
void SetAsideOrphanJournal(const fs::path& store) {
  std::error_code ec;
  RemoveQuietly(WithSuffix(store, "-shm"));  // an index of the journal, rebuilt from it
  const fs::path journal = WithSuffix(store, "-wal");
  if (!fs::exists(journal, ec)) return;
  for (int n = 1;; ++n) {
    const fs::path aside = WithSuffix(store, ".orphan-" + std::to_string(n) + "-wal");
    if (fs::exists(aside, ec)) continue;
    fs::rename(journal, aside, ec);
    if (ec)
      throw std::runtime_error("cannot move the journal " + QuotedPath(journal) +
                               " of a missing store aside to " + QuotedPath(aside) + ": " +
                               ec.message());
    Log::Warning("journal " + QuotedPath(journal) + " had no store; moved it to " +
                 QuotedPath(aside) + " and started a fresh store");
    return;
  }
}

// Builds a complete store under a temporary name and links it into place, so that no kill
// can leave a store file without its table. When another process linked its store first,
// that one is kept.
void CreateAtomically(const fs::path& store) {
  const fs::path temp = CreationFile(store);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    RemoveQuietly(WithSuffix(temp, suffix));

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string message;
  const auto ignore = [](const std::string&) {};
  for (const char* sql : {JournalModeSql(), "PRAGMA synchronous=FULL", kCreateTable}) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) break;
    rc = RunSql(db, sql, ignore, message);
  }
  if (rc != SQLITE_DONE && message.empty()) message = DescribeError(db, rc);
  // The last connection's close checkpoints the journal into the file and removes it.
  sqlite3_close_v2(db);
  if (rc != SQLITE_DONE) {
    for (const char* suffix : {"", "-wal", "-shm"}) RemoveQuietly(WithSuffix(temp, suffix));
    throw std::runtime_error("cannot create preference store " + QuotedPath(store) + ": " +
                             message);
  }
  SyncPath(temp, O_RDONLY);
  SetAsideOrphanJournal(store);

  // link() never replaces an existing name, unlike rename(). A file system without hard
  // links (a browser's, FAT) has the rename, where the name is still free.
  int linked = ::link(temp.c_str(), store.c_str());
  if (linked != 0 && (errno == EMLINK || errno == EPERM || errno == ENOSYS || errno == ENOTSUP) &&
      !fs::exists(store))
    linked = ::rename(temp.c_str(), store.c_str());
  if (linked != 0 && errno != EEXIST) {
    const int err = errno;
    RemoveQuietly(temp);
    throw std::runtime_error("cannot create preference store " + QuotedPath(store) + ": " +
                             std::strerror(err) + "; " + kChooseAnother);
  }
  RemoveQuietly(temp);
  SyncPath(store.parent_path(), O_RDONLY | O_DIRECTORY);
  host::FilesChanged();
}

// Renames the store and its journal files to the first free `<store>.corrupt-<n>` name.
fs::path MoveAside(const fs::path& store) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    const fs::path aside = WithSuffix(store, ".corrupt-" + std::to_string(n));
    if (fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec) ||
        fs::exists(WithSuffix(aside, "-shm"), ec))
      continue;
    fs::rename(store, aside, ec);
    if (ec)
      throw std::runtime_error("cannot move unreadable preference store " + QuotedPath(store) +
                               " aside to " + QuotedPath(aside) + ": " + ec.message());
    // A stale journal next to a fresh store would be replayed into it: it goes with its file.
    for (const char* suffix : {"-wal", "-shm"}) {
      const fs::path journal = WithSuffix(store, suffix);
      if (!fs::exists(journal, ec)) continue;
      fs::rename(journal, WithSuffix(aside, suffix), ec);
      if (ec)
        throw std::runtime_error("cannot move " + QuotedPath(journal) + " aside to " +
                                 QuotedPath(WithSuffix(aside, suffix)) + ": " + ec.message());
    }
    return aside;
  }
}

}  // namespace

PrefsStore::PrefsStore(const fs::path& dataDir, OpenMode mode) : path_(StorePath(dataDir)) {
  if (mode == OpenMode::Create) {
    EnsureFolder(dataDir);
    RemoveStaleCreations(path_);
    if (!Exists(dataDir)) CreateAtomically(path_);
    CheckWritable(path_);
  } else if (!Exists(dataDir)) {
    throw std::runtime_error("no preference store at " + QuotedPath(path_));
  }

  try {
    try {
      OpenFile(mode);
      return;
    } catch (const UnreadableStore& e) {
      CloseFile();
      if (mode == OpenMode::Existing)
        throw UnreadableStoreError("preference store " + QuotedPath(path_) +
                                   " is unreadable: " + e.what());
      const fs::path aside = MoveAside(path_);
      Log::Warning("preference store " + QuotedPath(path_) + " is unreadable (" + e.what() +
                   "); moved it to " + QuotedPath(aside) + " and started a fresh store");
    }
    CreateAtomically(path_);
    try {
      OpenFile(mode);
    } catch (const UnreadableStore& e) {
      throw std::runtime_error("fresh preference store " + QuotedPath(path_) +
                               " is unreadable: " + e.what());
    }
  } catch (...) {
    CloseFile();
    throw;
  }
}

PrefsStore::~PrefsStore() {
  CloseFile();
}

fs::path PrefsStore::StorePath(const fs::path& dataDir) {
  return dataDir / kFileName;
}

bool PrefsStore::Exists(const fs::path& dataDir) {
  std::error_code ec;
  const fs::file_status folder = fs::status(dataDir, ec);
  if (folder.type() == fs::file_type::not_found) return false;
  if (ec)
    throw std::runtime_error("cannot look at data folder " + QuotedPath(dataDir) + ": " +
                             ec.message());
  if (!fs::is_directory(folder))
    throw std::runtime_error("data folder " + QuotedPath(dataDir) + " is a file, not a folder: " +
                             kChooseAnother + " or move the file away");
  const fs::path store = StorePath(dataDir);
  const fs::file_status file = fs::status(store, ec);
  if (file.type() == fs::file_type::not_found) return false;
  if (ec)
    throw std::runtime_error("cannot look at preference store " + QuotedPath(store) + ": " +
                             ec.message());
  if (fs::is_directory(file))
    throw std::runtime_error("preference store " + QuotedPath(store) +
                             " is a folder, not a file: move it away or " + kChooseAnother);
  if (!fs::is_regular_file(file))
    throw std::runtime_error("preference store " + QuotedPath(store) +
                             " is not a regular file: move it away or " + kChooseAnother);
  return true;
}

namespace {

// A reader that cannot create the shared-memory file (a read-only mount, a full disk) can
// still read a store whose journal holds nothing: the file alone is then the whole store.
bool WholeWithoutJournal(const fs::path& store) {
  std::error_code ec;
  const fs::path wal = WithSuffix(store, "-wal");
  const auto size = fs::file_size(wal, ec);
  return ec ? !fs::exists(wal, ec) : size == 0;
}

std::string FileUri(const fs::path& path, bool immutable) {
  // An empty authority, so that a path starting with "//" is not read as a host name.
  std::string uri = path.native().starts_with('/') ? "file://" : "file:";
  for (const char c : path.native()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  if (immutable) uri += "?immutable=1";
  return uri;
}

}  // namespace

void PrefsStore::OpenFile(OpenMode mode) {
  if (mode == OpenMode::Create) return OpenConnection(mode, false);
  // The tools only read, so a store they cannot write (a read-only mount, an immutable
  // file, a full disk) still opens for them. Read-write first all the same: closing that
  // connection folds the journal back and removes it, so a dump leaves no files behind.
  std::exception_ptr first;
  try {
    return OpenConnection(mode, false);
  } catch (const UnreadableStore&) {
    throw;
  } catch (const std::runtime_error&) {
    if (!WholeWithoutJournal(path_)) throw;
    first = std::current_exception();
  }
  CloseFile();
  try {
    OpenConnection(mode, true);
  } catch (const std::runtime_error&) {
    CloseFile();
    std::rethrow_exception(first);
  }
}

void PrefsStore::OpenConnection(OpenMode mode, bool immutable) {
  const int flags = (immutable ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_URI;
  const int rc = sqlite3_open_v2(FileUri(path_, immutable).c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK)
    throw std::runtime_error("cannot open preference store " + QuotedPath(path_) + ": " +
                             DescribeError(db_, rc));
  sqlite3_extended_result_codes(db_, 1);
  // Another process (a tool, a second game instance) may hold the lock for a moment.
  sqlite3_busy_timeout(db_, 5000);

  auto exec = [this](const char* sql, auto&& onRow) {
    std::string message;
    const int code = RunSql(db_, sql, onRow, message);
    if (code == SQLITE_DONE) return;
    if (IsUnreadableCode(code)) throw UnreadableStore(message);
    throw std::runtime_error("cannot open preference store " + QuotedPath(path_) + ": " + message);
  };
  auto ignore = [](const std::string&) {};

  // Everything that can find the file unreadable runs before anything writes to it, so a
  // file that is moved aside keeps the bytes it was found with.
  // Until the file has passed, closing must not checkpoint a journal into it either.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string check;
  // A row of a type this store never writes (a hand edit made with the CHECK switched off)
  // fails the quick check too, but leaves the file sound: the structure is checked without
  // the CHECK, and the game sets such rows aside (SetAsideOddRows) instead of the whole file.
  exec("PRAGMA ignore_check_constraints=1", ignore);
  exec("PRAGMA quick_check(1)", [&](const std::string& row) { check = row; });
  exec("PRAGMA ignore_check_constraints=0", ignore);
  if (check != "ok") throw UnreadableStore("damaged: " + check);

  // A store is only ever created whole, with its table: a file without one was made by
  // something else (or is empty) and is not taken over.
  std::vector<std::string> columns;
  exec("SELECT name FROM pragma_table_info('prefs') ORDER BY cid",
       [&](const std::string& row) { columns.push_back(row); });
  if (columns.empty()) {
    std::error_code ec;
    const bool empty = fs::file_size(path_, ec) == 0 && !ec;
    throw UnreadableStore(empty ? "not a preference store: the file is empty"
                                : "not a preference store: it has no prefs table");
  }
  if (columns != std::vector<std::string>{"key", "value"}) {
    std::string list;
    for (const std::string& c : columns) list += (list.empty() ? "" : ", ") + c;
    throw UnreadableStore("not a preference store: its prefs table has the columns (" + list +
                          "), not (key, value)");
  }
  // A table without the key constraint fails here, on the upsert.
  select_ = Prepare("SELECT value FROM prefs WHERE key = ?1");
  upsert_ = Prepare(
      "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  deleteAll_ = Prepare("DELETE FROM prefs");
  entries_ = Prepare("SELECT key, value FROM prefs ORDER BY key");

  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
  if (readOnly && mode == OpenMode::Create) {
    struct stat info {};
    ::stat(path_.c_str(), &info);
    throw std::runtime_error(ReadOnlyAdvice(path_, info));
  }
  if (!readOnly) {
    std::string journal;
    exec(JournalModeSql(), [&](const std::string& row) { journal = row; });
    if (journal != "wal" && host::HasSharedMemoryFiles())
      Log::Warning("preference store " + QuotedPath(path_) + " runs with journal mode \"" +
                   journal + "\": the file system does not support WAL");
  }
  exec("PRAGMA synchronous=FULL", ignore);
}

sqlite3_stmt* PrefsStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) return statement;
  const std::string message = DescribeError(db_, rc);
  sqlite3_finalize(statement);
  // A missing table or column: some other database sits under our file name.
  if ((rc & 0xff) == SQLITE_ERROR || IsUnreadableCode(rc))
    throw UnreadableStore("not a preference store: " + message);
  throw std::runtime_error("cannot open preference store " + QuotedPath(path_) + ": " + message);
}

void PrefsStore::CloseFile() {
  for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_, &entries_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  // The last connection to close checkpoints the WAL into the file and removes it; an open
  // transaction is rolled back.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  inTransaction_ = false;
}

namespace {

// Runs the lookup of `key` on `select`; the row (if any) is left on the statement.
bool StepLookup(sqlite3* db, sqlite3_stmt* select, std::string_view key, const fs::path& path) {
  BindText(select, 1, key);
  const int rc = sqlite3_step(select);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw std::runtime_error("cannot read preference key " + Quoted(key) + " from " +
                           QuotedPath(path) + ": " + DescribeError(db, rc));
}

template <class T>
T Lookup(sqlite3* db, sqlite3_stmt* select, std::string_view key, const fs::path& path,
         T defaultValue) {
  StatementUse use(select);
  if (!StepLookup(db, select, key, path)) return defaultValue;
  T value = defaultValue;
  if (!ReadAs(select, 0, value)) return defaultValue;
  return value;
}

}  // namespace

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  return Lookup<int>(db_, select_, key, path_, defaultValue);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  return Lookup<float>(db_, select_, key, path_, defaultValue);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Lookup<std::string>(db_, select_, key, path_, std::string(defaultValue));
}

bool PrefsStore::HasKey(std::string_view key) const {
  StatementUse use(select_);
  return StepLookup(db_, select_, key, path_);
}

void PrefsStore::Write(sqlite3_stmt* statement, std::string_view key, const char* what) {
  // Outside a transaction this step is one whole transaction: with synchronous=FULL the WAL
  // is synced before it returns. Inside one, the commit syncs.
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE)
    throw PrefsWriteError(std::string("cannot ") + what + " preference key " + Quoted(key) +
                              " in " + QuotedPath(path_) + ": " + DescribeError(db_, rc),
                          WriteFailureReason(db_, rc));
  if (!inTransaction_) host::FilesChanged();
}

void PrefsStore::SetInt(std::string_view key, int value) {
  StatementUse use(upsert_);
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, value);
  Write(upsert_, key, "write");
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value))
    throw std::invalid_argument("preference key " + Quoted(key) +
                                ": NaN cannot be stored as a float value");
  StatementUse use(upsert_);
  BindText(upsert_, 1, key);
  sqlite3_bind_double(upsert_, 2, static_cast<double>(value));
  Write(upsert_, key, "write");
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  StatementUse use(upsert_);
  BindText(upsert_, 1, key);
  BindText(upsert_, 2, value);
  Write(upsert_, key, "write");
}

void PrefsStore::DeleteKey(std::string_view key) {
  StatementUse use(delete_);
  BindText(delete_, 1, key);
  Write(delete_, key, "delete");
}

void PrefsStore::DeleteAll() {
  StatementUse use(deleteAll_);
  const int rc = sqlite3_step(deleteAll_);
  if (rc != SQLITE_DONE)
    throw PrefsWriteError(
        "cannot empty preference store " + QuotedPath(path_) + ": " + DescribeError(db_, rc),
        WriteFailureReason(db_, rc));
  if (!inTransaction_) host::FilesChanged();
}

std::vector<PrefEntry> PrefsStore::Entries() const {
  StatementUse use(entries_);
  std::vector<PrefEntry> entries;
  int rc;
  while ((rc = sqlite3_step(entries_)) == SQLITE_ROW) {
    PrefEntry& entry = entries.emplace_back(PrefEntry{ColumnText(entries_, 0), 0});
    if (!ReadValue(entries_, 1, entry.value))
      throw std::runtime_error("preference store " + QuotedPath(path_) + ": key " +
                               Quoted(entry.key) +
                               " holds a value that is not a 32-bit int, a float or a string");
  }
  if (rc != SQLITE_DONE)
    throw std::runtime_error("cannot read preference store " + QuotedPath(path_) + ": " +
                             DescribeError(db_, rc));
  return entries;
}

namespace {

// What a row holds that this store never writes, in words.
std::string DescribeStored(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return "NULL";
    case SQLITE_BLOB:
      return "a blob of " + std::to_string(sqlite3_column_bytes(statement, column)) + " bytes";
    case SQLITE_INTEGER:
      return "the integer " + std::to_string(sqlite3_column_int64(statement, column)) +
             ", beyond 32 bits";
    default:
      return "a value of an unknown type";
  }
}

}  // namespace

std::vector<PrefRow> PrefsStore::Rows() const {
  StatementUse use(entries_);
  std::vector<PrefRow> rows;
  int rc;
  while ((rc = sqlite3_step(entries_)) == SQLITE_ROW) {
    PrefRow& row = rows.emplace_back();
    row.key = ColumnText(entries_, 0);
    PrefValue value;
    if (ReadValue(entries_, 1, value))
      row.value = std::move(value);
    else
      row.storedAs = DescribeStored(entries_, 1);
  }
  if (rc != SQLITE_DONE)
    throw std::runtime_error("cannot read preference store " + QuotedPath(path_) + ": " +
                             DescribeError(db_, rc));
  return rows;
}

void PrefsStore::RunTransactionSql(const char* sql, const char* what) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  sqlite3_free(error);
  if (rc != SQLITE_OK)
    throw PrefsWriteError(std::string("cannot ") + what + " a transaction on " + QuotedPath(path_) +
                              ": " + DescribeError(db_, rc),
                          WriteFailureReason(db_, rc));
}

void PrefsStore::BeginTransaction() {
  if (inTransaction_) throw std::logic_error("a preference transaction is already open");
  // IMMEDIATE takes the write lock now, so a busy store fails here, before any write.
  RunTransactionSql("BEGIN IMMEDIATE", "begin");
  inTransaction_ = true;
}

void PrefsStore::CommitTransaction() {
  if (!inTransaction_) throw std::logic_error("no preference transaction is open");
  RunTransactionSql("COMMIT", "commit");
  inTransaction_ = false;
  host::FilesChanged();
}

void PrefsStore::RollbackTransaction() {
  if (!inTransaction_) return;
  inTransaction_ = false;
  // A failed statement may already have ended the transaction; then there is nothing to undo.
  if (sqlite3_get_autocommit(db_)) return;
  RunTransactionSql("ROLLBACK", "roll back");
}

}  // namespace platform

namespace platform {
namespace {

// The rows this store never writes: anything but a 32-bit integer, a float or a text.
constexpr const char* kOddRow =
    "NOT (typeof(value) IN ('real', 'text') OR "
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))";

}  // namespace

std::vector<PrefRow> PrefsStore::SetAsideOddRows() {
  std::vector<PrefRow> odd;
  for (PrefRow& row : Rows())
    if (!row.value) odd.push_back(std::move(row));
  if (odd.empty()) return odd;
  const std::string sql = std::string(
                              "BEGIN IMMEDIATE;"
                              "CREATE TABLE IF NOT EXISTS ") +
                          kSetAsideTable +
                          " (key, value, set_aside_at TEXT);"
                          "INSERT INTO " +
                          kSetAsideTable +
                          " SELECT key, value, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') FROM prefs "
                          "WHERE " +
                          kOddRow + "; DELETE FROM prefs WHERE " + kOddRow + "; COMMIT;";
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  sqlite3_free(error);
  if (rc != SQLITE_OK) {
    const std::string message = DescribeError(db_, rc);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw std::runtime_error("cannot set aside the unreadable rows of preference store " +
                             QuotedPath(path_) + ": " + message);
  }
  return odd;
}

size_t PrefsStore::SetAsideCount() const {
  const std::string sql = std::string("SELECT count(*) FROM ") + kSetAsideTable;
  sqlite3_stmt* statement = nullptr;
  size_t count = 0;
  // No such table: nothing was ever set aside.
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    count = static_cast<size_t>(sqlite3_column_int64(statement, 0));
  sqlite3_finalize(statement);
  return count;
}

}  // namespace platform
