#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>

#include "engine/store/preference_store.h"
#include "tests/engine/store/temp_folder.h"

namespace engine {
namespace {

// Write number n goes to one of 16 keys, ints on even keys and strings on odd ones, so the value read back names
// the write that put it there.
constexpr int kKeys = 16;
std::string KeyOf(int n) { return "key" + std::to_string(n % kKeys); }

[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int first, int ackFd) {
  auto store = PreferenceStore::Open(dir);
  if (!store) _exit(1);
  for (int n = first;; ++n) {
    bool ok = n % 2 == 0 ? store->SetInt(KeyOf(n), n) : store->SetString(KeyOf(n), "v" + std::to_string(n));
    if (!ok || write(ackFd, &n, sizeof n) != sizeof n) _exit(2);
  }
}

int WriteNumberStored(PreferenceStore& store, int key) {
  std::string k = "key" + std::to_string(key);
  if (key % 2 == 0) return store.GetInt(k, -1);
  std::string v = store.GetString(k, "");
  return v.size() > 1 ? std::stoi(v.substr(1)) : -1;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  std::string verdict = "no answer";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return verdict;
}

// A writer killed at any moment leaves a sound database holding every write it was told had been committed: for
// each key, the last acknowledged write or the one write that was in flight.
TEST(PreferenceStoreCrash, KilledWriterLosesNoAcknowledgedWrite) {
  TempFolder folder;
  std::mt19937 random(20240417);
  std::map<int, int> lastAcked;  // key -> write number
  int next = 0;
  for (int round = 0; round < 6; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      WriteUntilKilled(folder.path(), next, pipeFds[1]);
    }
    close(pipeFds[1]);

    const int killAfter = std::uniform_int_distribution<int>(1, 150)(random);
    int n = -1, seen = 0;
    while (seen < killAfter && read(pipeFds[0], &n, sizeof n) == sizeof n) {
      lastAcked[n % kKeys] = n;
      ++seen;
    }
    // Land the kill anywhere in the next write, not always just after an acknowledgement.
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    kill(child, SIGKILL);
    while (read(pipeFds[0], &n, sizeof n) == sizeof n) lastAcked[n % kKeys] = n;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;
    ASSERT_EQ(seen, killAfter) << "the writer stopped early in round " << round;

    const std::filesystem::path file = folder.path() / PreferenceStore::kFileName;
    ASSERT_EQ(IntegrityCheck(file), "ok") << "round " << round;
    auto store = PreferenceStore::Open(folder.path());
    ASSERT_TRUE(store);
    ASSERT_FALSE(std::filesystem::exists(file.string() + ".bad-1")) << "the profile was found damaged";
    const int inFlight = n + 1;
    for (auto [key, acked] : lastAcked) {
      int stored = WriteNumberStored(*store, key);
      EXPECT_TRUE(stored == acked || (stored == inFlight && inFlight % kKeys == key))
          << "round " << round << " key " << key << ": acknowledged " << acked << ", stored " << stored;
    }
    next = inFlight + 1;
  }
}

}  // namespace
}  // namespace engine
