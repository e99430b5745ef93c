#pragma once
// PreferenceStore: the player's profile, int and string values under string keys, in one SQLite database per
// profile folder (DIR/profile.db). Every write is its own committed transaction: once SetInt/SetString returns
// true the value survives a kill of the process (and, with synchronous=FULL, a power cut).
// A profile file that cannot be used (not a database, damaged, unreadable) is renamed aside to
// profile.db.bad-<n>, never deleted or overwritten, and a fresh profile takes its place; the reason is logged.
// A profile file that may be read but not written (read-only) is kept: its values are read into memory and the
// game plays on with them, saving nothing (Saving() false, for the screen to say so).
// Not thread-safe: the game calls it from its main thread. Errors are logged; reads then give the default.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Runtime;

using PreferenceValue = std::variant<int32_t, std::string>;

class PreferenceStore {
 public:
  // Opens (creating the folder and the file when missing) the profile in `dir`. nullopt, with the reason logged,
  // when no usable profile could be made there.
  static std::optional<PreferenceStore> Open(const std::filesystem::path& dir);
  // A profile that lives only as long as the object: for tests and when no folder can be used.
  static PreferenceStore InMemory();
  // $XDG_DATA_HOME/carrom, else ~/.local/share/carrom (not created here); /profile in the page.
  static std::filesystem::path DefaultFolder();
  static constexpr const char* kFileName = "profile.db";

  // The store the game reads and writes: the current runtime's own when it was given one (two devices in one
  // process keep two profiles), else the one installed for the process. The app installs one at start; until
  // then (or after Install(nullopt)) an in-memory profile answers, so game code always has a store.
  static PreferenceStore& Current();
  static void Install(std::optional<PreferenceStore> store);
  // Gives a runtime its own store for as long as the runtime lives.
  static void Install(Runtime& runtime, PreferenceStore store);

  PreferenceStore(PreferenceStore&&) noexcept;
  PreferenceStore& operator=(PreferenceStore&&) noexcept;
  ~PreferenceStore();

  // A key written with the other kind (or never written) reads as the default.
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  std::string GetString(const std::string& key, const std::string& defaultValue = "");
  bool SetInt(const std::string& key, int32_t value);
  bool SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key);
  bool DeleteAll();
  // Every key with its value, sorted by key (byte order).
  std::vector<std::pair<std::string, PreferenceValue>> Entries();
  // False for a read-only profile: writes last only as long as the process.
  bool Saving() const { return saving_; }

 private:
  struct Connection;
  explicit PreferenceStore(std::unique_ptr<Connection> connection);
  std::optional<PreferenceValue> Read(const std::string& key);
  bool Write(const std::string& key, const PreferenceValue& value);

  std::unique_ptr<Connection> connection_;
  bool saving_ = true;
};

}  // namespace engine
