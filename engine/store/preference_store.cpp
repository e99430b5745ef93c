#include "engine/store/preference_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/profile_folder.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT int_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kListAll = "SELECT key, int_value, text_value FROM prefs ORDER BY key";

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct Failure {
  int code;
  std::string message;
};

// Failures that say nothing about the file itself: the profile must not be moved aside for them.
bool IsTransient(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

// Every committed change is handed to the folder's keeper (the page writes its folder back to the browser).
bool Committed() {
  ProfileFolder::Committed();
  return true;
}

// Resets a statement when the caller is done with it, so it holds no read lock between calls.
struct ResetOnExit {
  sqlite3_stmt* s;
  ~ResetOnExit() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

std::optional<PreferenceValue> ColumnValue(sqlite3_stmt* s, int intColumn) {
  if (sqlite3_column_type(s, intColumn) == SQLITE_INTEGER) {
    int64_t v = sqlite3_column_int64(s, intColumn);
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return std::optional<PreferenceValue>(std::in_place, std::in_place_type<int32_t>, static_cast<int32_t>(v));
  }
  if (sqlite3_column_type(s, intColumn + 1) == SQLITE_TEXT) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, intColumn + 1));
    // Built in place: a moved-in temporary trips a false maybe-uninitialized warning in optimised GCC 12 builds.
    return std::optional<PreferenceValue>(std::in_place, std::in_place_type<std::string>, text,
                                          static_cast<size_t>(sqlite3_column_bytes(s, intColumn + 1)));
  }
  return std::nullopt;
}

// The first free name profile.db.bad-<n> beside `path`.
std::filesystem::path FreeBadName(const std::filesystem::path& path) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = path.string() + ".bad-" + std::to_string(n);
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
  }
}

// Renames the profile and its WAL companions aside; the bad data stays exactly as it was.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
  std::filesystem::path bad = FreeBadName(path);
  std::error_code ec;
  std::filesystem::rename(path, bad, ec);
  if (ec) {
    Log::Error("profile store: cannot move %s aside: %s", path.c_str(), ec.message().c_str());
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = path.string() + suffix;
    if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) continue;
    // A WAL left beside the fresh file would be replayed into it.
    std::filesystem::rename(companion, bad.string() + suffix, ec);
    if (ec) Log::Error("profile store: cannot move %s aside: %s", companion.c_str(), ec.message().c_str());
  }
  return bad;
}

}  // namespace

struct PreferenceStore::Connection {
  sqlite3* db = nullptr;
  Statement select, upsert, deleteAll, listAll;

  ~Connection() {
    select.reset();
    upsert.reset();
    deleteAll.reset();
    listAll.reset();
    sqlite3_close(db);
  }

  // SQLite's message, with the operating system's reason when there is one ("Permission denied").
  Failure Fail() const {
    std::string message = sqlite3_errmsg(db);
    if (int sys = sqlite3_system_errno(db)) message += std::string(": ") + std::strerror(sys);
    return {sqlite3_extended_errcode(db), message};
  }

  std::optional<Failure> Exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail();
    return std::nullopt;
  }

  std::optional<Failure> Prepare(const char* sql, Statement& out) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) return Fail();
    out.reset(s);
    return std::nullopt;
  }

  // The whole file is read once: a profile is a few dozen rows, and damage found now is damage not met mid-game.
  std::optional<Failure> CheckIntegrity() {
    Statement check;
    if (auto f = Prepare("PRAGMA quick_check", check)) return f;
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return Fail();
    auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict && std::string(verdict) == "ok") return std::nullopt;
    return Failure{SQLITE_CORRUPT, verdict ? verdict : "integrity check failed"};
  }

  // A database holding anything but our table belongs to someone else: the statements will not prepare on it.
  std::optional<Failure> CreateSchemaIfEmpty() {
    Statement count;
    if (auto f = Prepare("SELECT count(*) FROM sqlite_schema", count)) return f;
    if (sqlite3_step(count.get()) != SQLITE_ROW) return Fail();
    if (sqlite3_column_int(count.get(), 0) != 0) return std::nullopt;
    return Exec(kSchema);
  }

  // Opens `file` (":memory:" for a private in-memory profile) and readies the schema and statements.
  static std::variant<std::unique_ptr<Connection>, Failure> Make(const std::string& file) {
    auto c = std::make_unique<Connection>();
    if (auto f = c->OpenFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return *f;
    if (sqlite3_db_readonly(c->db, "main") == 1) return Failure{SQLITE_READONLY, "the file is read-only"};
    // synchronous=FULL: each commit is fsynced before it returns, so an acknowledged write survives not only a
    // killed process (NORMAL would do for that, the WAL being in the OS cache) but also a power cut. Writes come
    // at the pace of a player, so the fsync costs nothing that shows.
    // Everything is checked before the first write, so a file found unusable is moved aside as it was. Closing
    // would checkpoint a WAL found beside it into it, so that waits until the file has passed.
    sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (auto f = c->CheckIntegrity()) return *f;
    if (auto f = c->Ready()) return *f;
    sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return c;
  }

  // A profile file that may be read but not written: its rows copied into memory, where the game plays on.
  // A WAL file beside it is read too when SQLite can share it; in a folder this process may not write, it reads
  // the file alone (as immutable), which holds all that a clean close left.
  static std::variant<std::unique_ptr<Connection>, Failure> CopyOfReadOnly(const std::string& file) {
    Connection source;
    std::optional<Failure> failed = source.OpenFile(file, SQLITE_OPEN_READONLY);
    if (!failed) failed = source.CheckIntegrity();
    if (failed) {
      Connection alone;
      if (alone.OpenFile("file:" + file + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) return *failed;
      if (alone.CheckIntegrity()) return *failed;
      std::swap(source.db, alone.db);
    }
    auto c = std::make_unique<Connection>();
    if (auto f = c->OpenFile(":memory:", SQLITE_OPEN_READWRITE)) return *f;
    sqlite3_backup* copy = sqlite3_backup_init(c->db, "main", source.db, "main");
    if (!copy) return c->Fail();
    sqlite3_backup_step(copy, -1);
    if (sqlite3_backup_finish(copy) != SQLITE_OK) return c->Fail();
    if (auto f = c->Ready()) return *f;
    return c;
  }

 private:
  std::optional<Failure> OpenFile(const std::string& file, int flags) {
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return db ? Fail() : Failure{rc, sqlite3_errstr(rc)};
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    return std::nullopt;
  }

  std::optional<Failure> Ready() {
    if (auto f = CreateSchemaIfEmpty()) return f;
    for (auto [sql, stmt] : {std::pair{kSelect, &select}, std::pair{kUpsert, &upsert},
                             std::pair{kDeleteAll, &deleteAll}, std::pair{kListAll, &listAll}})
      if (auto f = Prepare(sql, *stmt)) return f;
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
      if (auto f = Exec(pragma)) return f;
    return std::nullopt;
  }
};

PreferenceStore::PreferenceStore(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;
PreferenceStore::~PreferenceStore() = default;

std::optional<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Error("profile store: cannot create the folder %s: %s", dir.c_str(), ec.message().c_str());
    return std::nullopt;
  }
  const std::filesystem::path path = dir / kFileName;
  auto made = Connection::Make(path.string());
  if (auto* c = std::get_if<std::unique_ptr<Connection>>(&made)) return PreferenceStore(std::move(*c));

  const Failure& failure = std::get<Failure>(made);
  bool present = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  // A file this process may not write is no damage: the profile is kept, and played on without saving.
  if ((failure.code & 0xff) == SQLITE_READONLY && present) {
    auto copy = Connection::CopyOfReadOnly(path.string());
    if (auto* c = std::get_if<std::unique_ptr<Connection>>(&copy)) {
      Log::Warn("profile store: %s is read-only; the profile is played on without saving", path.c_str());
      PreferenceStore store(std::move(*c));
      store.saving_ = false;
      return store;
    }
  }
  if (IsTransient(failure.code) || !present) {
    Log::Error("profile store: cannot open %s: %s", path.c_str(), failure.message.c_str());
    return std::nullopt;
  }
  auto bad = MoveAside(path);
  if (!bad) return std::nullopt;
  Log::Error("profile store: %s is unusable (%s); kept it as %s and started a fresh profile", path.c_str(),
           failure.message.c_str(), bad->c_str());
  made = Connection::Make(path.string());
  if (auto* c = std::get_if<std::unique_ptr<Connection>>(&made)) return PreferenceStore(std::move(*c));
  Log::Error("profile store: cannot create a fresh profile at %s: %s", path.c_str(),
           std::get<Failure>(made).message.c_str());
  return std::nullopt;
}

PreferenceStore PreferenceStore::InMemory() {
  auto made = Connection::Make(":memory:");
  // An in-memory database fails only when memory itself is gone; nothing sensible is left to do then.
  if (!std::holds_alternative<std::unique_ptr<Connection>>(made)) std::abort();
  return PreferenceStore(std::move(std::get<std::unique_ptr<Connection>>(made)));
}

std::filesystem::path PreferenceStore::DefaultFolder() {
  return ProfileFolder::Default();
}

namespace {
std::optional<PreferenceStore>& Installed() {
  static std::optional<PreferenceStore> store;
  return store;
}

// A runtime's own profile, a service of that runtime.
class RuntimeStore : public System {
 public:
  explicit RuntimeStore(Runtime&) {}
  std::optional<PreferenceStore> store;
};
}  // namespace

PreferenceStore& PreferenceStore::Current() {
  if (Runtime* rt = Runtime::Current())
    if (auto* own = rt->FindService<RuntimeStore>(); own && own->store) return *own->store;
  auto& store = Installed();
  if (!store) store = InMemory();
  return *store;
}

void PreferenceStore::Install(std::optional<PreferenceStore> store) { Installed() = std::move(store); }

void PreferenceStore::Install(Runtime& runtime, PreferenceStore store) {
  runtime.Service<RuntimeStore>().store = std::move(store);
}

std::optional<PreferenceValue> PreferenceStore::Read(const std::string& key) {
  sqlite3_stmt* s = connection_->select.get();
  ResetOnExit reset{s};
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return ColumnValue(s, 0);
  if (rc != SQLITE_DONE) Log::Error("profile store: cannot read \"%s\": %s", key.c_str(), sqlite3_errmsg(connection_->db));
  return std::nullopt;
}

bool PreferenceStore::Write(const std::string& key, const PreferenceValue& value) {
  sqlite3_stmt* s = connection_->upsert.get();
  ResetOnExit reset{s};
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int64(s, 2, *i);
    sqlite3_bind_null(s, 3);
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_null(s, 2);
    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(s) == SQLITE_DONE) return Committed();
  Log::Error("profile store: cannot write \"%s\": %s", key.c_str(), sqlite3_errmsg(connection_->db));
  return false;
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) {
  auto v = Read(key);
  const auto* i = v ? std::get_if<int32_t>(&*v) : nullptr;
  return i ? *i : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  auto v = Read(key);
  auto* text = v ? std::get_if<std::string>(&*v) : nullptr;
  return text ? std::move(*text) : defaultValue;
}

bool PreferenceStore::SetInt(const std::string& key, int32_t value) { return Write(key, value); }
bool PreferenceStore::SetString(const std::string& key, const std::string& value) { return Write(key, value); }
bool PreferenceStore::HasKey(const std::string& key) { return Read(key).has_value(); }

bool PreferenceStore::DeleteAll() {
  sqlite3_stmt* s = connection_->deleteAll.get();
  ResetOnExit reset{s};
  if (sqlite3_step(s) == SQLITE_DONE) return Committed();
  Log::Error("profile store: cannot erase the profile: %s", sqlite3_errmsg(connection_->db));
  return false;
}

std::vector<std::pair<std::string, PreferenceValue>> PreferenceStore::Entries() {
  std::vector<std::pair<std::string, PreferenceValue>> entries;
  sqlite3_stmt* s = connection_->listAll.get();
  ResetOnExit reset{s};
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (auto v = ColumnValue(s, 1)) entries.emplace_back(std::string(key, sqlite3_column_bytes(s, 0)), std::move(*v));
  }
  if (rc != SQLITE_DONE) Log::Error("profile store: cannot list the profile: %s", sqlite3_errmsg(connection_->db));
  return entries;
}

}  // namespace engine
