#include "engine/store/preference_store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/log.h"
#include "tests/engine/store/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as an empty
// string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
  std::ofstream out(p, std::ios::binary | std::ios::out | mode);
  out << bytes;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // ASSERT macros cannot be used in a function that returns a value, so a failed Open is recorded
  // as a failure and the test carries on with a store in memory instead of dereferencing an empty
  // optional.
  PreferenceStore OpenOrFail() {
    auto store = PreferenceStore::Open(folder_.path());
    if (!store) ADD_FAILURE() << "Open failed in " << folder_.path();
    return store ? std::move(*store) : PreferenceStore::InMemory();
  }
  fs::path File() const { return folder_.path() / PreferenceStore::kFileName; }

  TempFolder folder_;
};

TEST_F(PreferenceStoreTest, ValuesReadBackAsWrittenAndAbsentKeysGiveTheDefault) {
  auto store = OpenOrFail();
  const int32_t ints[] = {0, 1, -1, INT32_MIN, INT32_MAX, 5000};
  // The explicit length 10 keeps the bytes after the NUL, which a plain literal would cut off at
  // "nul".
  const std::string strings[] = {"", "007", "0:3:1", "636913312439118356", std::string("nul\0inside", 10),
                                 "Gäst 😀", std::string(100000, 'x')};
  for (int32_t v : ints) {
    ASSERT_TRUE(store.SetInt("int", v));
    // The default 42 is not among the values written, so a lost write cannot pass for a good read.
    EXPECT_EQ(store.GetInt("int", 42), v);
  }
  for (const auto& v : strings) {
    ASSERT_TRUE(store.SetString("str", v));
    EXPECT_EQ(store.GetString("str", "default"), v);
  }
  EXPECT_EQ(store.GetInt("coins", 5000), 5000);
  EXPECT_EQ(store.GetString("name", "nobody"), "nobody");
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_TRUE(store.HasKey("str"));
}

// A numeric-looking string must stay a string and an int must not be read as text: each kind reads the other's
// default, and writing the other kind replaces the value.
TEST_F(PreferenceStoreTest, KindsAreKeptApart) {
  auto store = OpenOrFail();
  store.SetString("strikers", "0");
  EXPECT_EQ(store.GetInt("strikers", -7), -7);
  EXPECT_EQ(store.GetString("strikers", "x"), "0");
  store.SetInt("strikers", 3);
  EXPECT_EQ(store.GetString("strikers", "x"), "x");
  EXPECT_EQ(store.GetInt("strikers", -7), 3);
}

TEST_F(PreferenceStoreTest, PersistsAcrossReopenAndListsEntriesSortedByKey) {
  {
    auto store = OpenOrFail();
    store.SetInt("xp", 120);
    store.SetString("name", "Guest4821");
    store.SetInt("coins", 4750);
    store.SetInt("coins", 4500);
  }
  auto store = OpenOrFail();
  EXPECT_EQ(store.GetInt("coins", 5000), 4500);
  using Entries = std::vector<std::pair<std::string, PreferenceValue>>;
  // Two writes to "coins" leave one entry with the later value, and the order is by key although
  // "xp" was written first.
  EXPECT_EQ(store.Entries(), (Entries{{"coins", 4500}, {"name", std::string("Guest4821")}, {"xp", 120}}));
}

TEST_F(PreferenceStoreTest, DeleteAllErasesEveryKeyForGood) {
  {
    auto store = OpenOrFail();
    store.SetInt("gems", 3);
    store.SetString("strikers", "0:2");
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Entries().empty());
    // The store must stay usable after the erase: this value survives the reopen while the erased
    // keys give their defaults.
    store.SetInt("level", 2);
  }
  auto store = OpenOrFail();
  EXPECT_EQ(store.GetInt("gems", 15), 15);
  EXPECT_EQ(store.GetString("strikers", "0"), "0");
  EXPECT_EQ(store.GetInt("level", 1), 2);
}

TEST_F(PreferenceStoreTest, CreatesAMissingProfileFolder) {
  fs::path nested = folder_.path() / "a" / "b";
  auto store = PreferenceStore::Open(nested);
  ASSERT_TRUE(store);
  store->SetInt("k", 1);
  EXPECT_TRUE(fs::is_regular_file(nested / PreferenceStore::kFileName));
}

TEST(PreferenceStoreFolder, FollowsXdgDataHomeThenHome) {
  // The environment belongs to the whole process, so the old values are put back at the end. They
  // are copied into strings because setenv may invalidate the pointers getenv returned.
  std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(PreferenceStore::DefaultFolder(), fs::path("/data/carrom"));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(PreferenceStore::DefaultFolder(), fs::path("/home/p/.local/share/carrom"));
  setenv("HOME", savedHome.c_str(), 1);
  if (!savedXdg.empty()) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST(PreferenceStoreCurrent, AnswersBeforeInstallThenUsesTheInstalledStore) {
  // With nothing installed, Current() still gives a store that remembers what is written to it.
  PreferenceStore::Install(std::nullopt);
  PreferenceStore::Current().SetInt("coins", 10);
  EXPECT_EQ(PreferenceStore::Current().GetInt("coins", 5000), 10);

  TempFolder folder;
  PreferenceStore::Install(PreferenceStore::Open(folder.path()));
  // The 10 written before the install does not carry over into the installed store.
  EXPECT_EQ(PreferenceStore::Current().GetInt("coins", 5000), 5000);
  PreferenceStore::Current().SetInt("coins", 20);
  // Takes the folder's store out of use before the folder is opened again, so the 20 read below
  // comes from disk.
  PreferenceStore::Install(std::nullopt);
  EXPECT_EQ(PreferenceStore::Open(folder.path())->GetInt("coins", 5000), 20);
}

// --- profiles that cannot be used ---------------------------------------------------------------------------

// Leaves a bad profile at `file`.
using Damage = void (*)(const fs::path& file);

// Lacks the header string that starts every SQLite file. It replaces the whole content, so it can
// also spoil an existing profile.
void NotADatabase(const fs::path& file) { WriteAll(file, std::string("coins=5000\n") + std::string(5000, 'z')); }

void DamagedPages(const fs::path& file) {
  {
    auto store = PreferenceStore::Open(file.parent_path());
    // About 30,000 bytes of values, enough to spread the table over several pages.
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  // Opening for input and output overwrites in place; output alone would truncate the file. The
  // first page, with the SQLite header, stays intact, so the damage lies deeper than a header
  // check reaches.
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(4096);  // the second page: the table's root
  f << std::string(4096, '\xab');
}

// A sound SQLite file with a table of its own, so opening it as a database succeeds and only its
// content can give it away.
void ForeignDatabase(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(x); INSERT INTO prefs VALUES (1)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// A main file gone bad beside the WAL holding its latest writes: the WAL belongs with the copy kept aside (left
// beside the fresh file, SQLite would delete it).
void BadFileWithAWal(const fs::path& file) {
  const fs::path wal = file.string() + "-wal", saved = file.string() + ".saved";
  {
    auto store = PreferenceStore::Open(file.parent_path());
    store->SetInt("coins", 1);
    // Copied while the store is open, because SQLite removes the WAL when the last connection
    // closes. The copy gets its proper name back only after the main file has been spoiled.
    fs::copy_file(wal, saved);
  }
  NotADatabase(file);
  fs::rename(saved, wal);
}

// The file inside shows later whether the directory was moved whole.
void DirectoryInItsPlace(const fs::path& file) {
  fs::create_directory(file);
  WriteAll(file / "inside", "kept");
}

struct BadProfileCase {
  const char* name;
  Damage damage;
};

class PreferenceStoreBadProfile : public ::testing::TestWithParam<BadProfileCase> {};

// Runs once for each kind of damage: record the bytes, open, check the log and the kept copy, then
// spoil the fresh profile too.
TEST_P(PreferenceStoreBadProfile, IsKeptAsideAndAFreshProfileStarts) {
  TempFolder folder;
  const fs::path file = folder.path() / PreferenceStore::kFileName;
  GetParam().damage(file);
  const bool isDirectory = fs::is_directory(file);
  const std::string before = isDirectory ? "" : ReadAll(file);
  const std::string walBefore = fs::exists(file.string() + "-wal") ? ReadAll(file.string() + "-wal") : "";

  // Leaves only the lines logged by the Open under test.
  Log::Clear();
  auto store = PreferenceStore::Open(folder.path());
  std::string log;
  for (const auto& line : Log::Lines()) log += line + "\n";

  ASSERT_TRUE(store);
  EXPECT_TRUE(store->Entries().empty());
  ASSERT_TRUE(store->SetInt("coins", 4750));
  const fs::path bad = folder.path() / "profile.db.bad-1";
  EXPECT_NE(log.find(file.string() + " is unusable"), std::string::npos) << log;
  EXPECT_NE(log.find(bad.string()), std::string::npos) << log;
  // EXPECT_TRUE on a comparison keeps a failure from printing thousands of raw bytes.
  EXPECT_TRUE((isDirectory ? ReadAll(bad / "inside") : ReadAll(bad)) == (isDirectory ? "kept" : before))
      << "the kept profile changed";
  // Applies when the damage left a WAL with content, as BadFileWithAWal does.
  if (!walBefore.empty()) {
    EXPECT_TRUE(ReadAll(bad.string() + "-wal") == walBefore) << "the kept WAL changed";
  }

  // The fresh profile is the one found next time; a second bad profile never replaces the first one kept.
  store.reset();
  // The store was closed just above, so 4750 comes from the file, and the kept bad profile is not
  // picked up again.
  EXPECT_EQ(PreferenceStore::Open(folder.path())->GetInt("coins", 5000), 4750);
  NotADatabase(file);
  EXPECT_TRUE(PreferenceStore::Open(folder.path()));
  EXPECT_TRUE(fs::exists(folder.path() / "profile.db.bad-2"));
  EXPECT_TRUE((isDirectory ? ReadAll(bad / "inside") : ReadAll(bad)) == (isDirectory ? "kept" : before))
      << "the kept profile changed";
}

// The lambda makes each case's name the test's suffix, so names must be unique and hold only
// characters GoogleTest allows.
INSTANTIATE_TEST_SUITE_P(Damage, PreferenceStoreBadProfile,
                         ::testing::Values(BadProfileCase{"NotADatabase", NotADatabase},
                                           BadProfileCase{"DamagedPages", DamagedPages},
                                           BadProfileCase{"ForeignDatabase", ForeignDatabase},
                                           BadProfileCase{"BadFileWithAWal", BadFileWithAWal},
                                           BadProfileCase{"DirectoryInItsPlace", DirectoryInItsPlace}),
                         [](const auto& info) { return std::string(info.param.name); });

// Permissions do not stop root, so as root a check runs in a child that has given up root for "nobody": the
// child's exit code, or -1 when there is no such user to drop to.
int ExitCodeAsNobody(const std::function<int()>& check) {
  uid_t nobody = 0;
  if (geteuid() == 0) {
    const passwd* pw = getpwnam("nobody");
    if (!pw) return -1;
    nobody = pw->pw_uid;
  }
  pid_t child = fork();
  if (child < 0) return -2;
  if (child == 0) {
    if (nobody != 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(10);
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

TEST(PreferenceStoreUnreadable, FileWithoutPermissionsIsKeptAsideAndAFreshProfileStarts) {
  TempFolder folder;
  const fs::path file = folder.path() / PreferenceStore::kFileName;
  {
    auto store = PreferenceStore::Open(folder.path());
    store->SetInt("coins", 1);
  }
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
  const int code = ExitCodeAsNobody([&] {
    auto store = PreferenceStore::Open(folder.path());
    if (!store) return 11;
    if (store->GetInt("coins", 5000) != 5000 || !store->SetInt("coins", 2)) return 12;
    return 0;
  });
  if (code == -1) GTEST_SKIP() << "running as root and there is no user 'nobody' to drop to";
  EXPECT_EQ(code, 0);
  struct stat st {};
  ASSERT_EQ(stat((folder.path() / "profile.db.bad-1").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0u);
}

// A profile that may be read but not written, in a folder that may not be written either, is no damage: its
// values stay, the game plays on with them in memory, and the file is left exactly as it was.
TEST(PreferenceStoreReadOnly, AReadOnlyProfileIsKeptAndPlayedOnWithoutSaving) {
  TempFolder folder;
  const fs::path file = folder.path() / PreferenceStore::kFileName;
  {
    auto store = PreferenceStore::Open(folder.path());
    store->SetInt("coins", 777);
    store->SetString("name", "Asha");
  }
  const std::string before = ReadAll(file);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
  const int code = ExitCodeAsNobody([&] {
    auto store = PreferenceStore::Open(folder.path());
    if (!store) return 11;
    if (store->GetInt("coins") != 777 || store->GetString("name") != "Asha") return 12;
    if (store->Saving()) return 13;
    if (!store->SetInt("coins", 1277) || store->GetInt("coins") != 1277) return 14;
    return 0;
  });
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  if (code == -1) GTEST_SKIP() << "running as root and there is no user 'nobody' to drop to";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadAll(file), before) << "the read-only profile changed";
  EXPECT_FALSE(fs::exists(folder.path() / "profile.db.bad-1"));
}

}  // namespace
}  // namespace engine
