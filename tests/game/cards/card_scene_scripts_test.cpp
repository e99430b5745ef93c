// The "offline" card scene played by the real `carrom --headless` with the scripts in scripts/, judged by the
// JSON reports it writes. The seeds fix the deals the scripts' comments describe.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/spawn_process.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test launches the game as a child process, waits for it to exit and then checks the JSON
// snapshots its script saved along the way. Run has to come first, because it fills the directory
// `out` that Report reads from and TearDown deletes. Object and Manager hand back references into
// a parsed report, so the tests keep each report in a local variable for as long as they look at
// its parts.
class CardSceneScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    out = fs::temp_directory_path() / ("card_scripts_" + std::to_string(::getpid()));
    fs::create_directories(out);
  }
  void TearDown() override { fs::remove_all(out); }

  // Runs a script with the scene's reports written into `out`; true when the run exited cleanly.
  bool Run(const std::string& script, int seed, const std::vector<std::string>& extra) {
    fs::path scriptPath = fs::path(__FILE__).parent_path() / "scripts" / script;
    std::vector<std::string> argv = {std::string(CARROM_BINARY_DIR) + "/app/carrom",
                                     "--headless",
                                     "--scene",
                                     "offline",
                                     "--seed",
                                     std::to_string(seed),
                                     "--script",
                                     scriptPath.string(),
                                     "--report",
                                     (out / "final.json").string()};
    // The extra arguments go last, after the complete fixed set, so a test can add options such as
    // `--pref first_launch=0`.
    argv.insert(argv.end(), extra.begin(), extra.end());
    const fs::path cwd = fs::current_path();
    // The child takes its working directory from this process at the moment it is spawned. The
    // change therefore comes before the spawn, and the old directory is restored before any
    // return.
    fs::current_path(out);  // the scripts name their reports relative to here
    auto pid = engine::SpawnProcess(argv);
    fs::current_path(cwd);
    if (!pid) return false;
    int status = 0;
    ::waitpid(*pid, &status, 0);
    // A run killed by a signal has no exit status, so WIFEXITED is tested before the code is read.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  json Report(const std::string& name) const {
    std::ifstream in(out / name);
    // A file that cannot be opened gives a null value, which the tests assert against before
    // indexing. Malformed JSON throws instead.
    return in ? json::parse(in) : json();
  }
  static const json& Object(const json& report, const std::string& name) {
    for (const json& o : report["objects"])
      if (o["name"] == name) return o;
    // The function returns a reference, so the fallback must be static to outlive the call.
    static const json none;
    ADD_FAILURE() << "no object " << name;
    return none;
  }
  static const json& Manager(const json& report) { return Object(report, "GameManager")["components"]["GameManager"]; }
  static bool Holds(const json& manager, const std::string& card) {
    for (const json& c : manager["usercards"])
      if (c == card) return true;
    return false;
  }
  // A missing object counts as inactive and records no failure, unlike in Object.
  static bool Active(const json& report, const std::string& name) {
    for (const json& o : report["objects"])
      if (o["name"] == name) return o["active"].get<bool>();
    return false;
  }
  fs::path out;
};

TEST_F(CardSceneScripts, FirstLaunchWalksThroughTheHintsAndLeadsTheAce) {
  ASSERT_TRUE(Run("first_launch.txt", 3, {}));

  json dealt = Report("hints_after_deal.json");
  ASSERT_FALSE(dealt.is_null());
  const json& m = Manager(dealt);
  EXPECT_TRUE(Holds(m, "card_a_spades")) << "a first launch gives the player the ace of spades";
  // Nothing has been led yet, so the two hands and the count of cards out of play must add up to
  // the whole deck.
  EXPECT_EQ(m["usercards"].size() + m["comcards"].size() + m["outOfPlay"].get<size_t>(), 52u);
  EXPECT_EQ(m["turnOne"], true);
  EXPECT_TRUE(Active(dealt, "YourCardsHelp"));
  EXPECT_EQ(dealt["prefs"]["first_launch"], 0);
  EXPECT_EQ(dealt["prefs"]["show_help"], 0);

  json ace = Report("ace_selected.json");
  ASSERT_FALSE(ace.is_null());
  // The card is only selected here; the next report shows it played.
  EXPECT_EQ(Manager(ace)["selectedCard"], "card_a_spades");
  EXPECT_TRUE(Active(ace, "DealHelp"));

  json trick = Report("first_trick.json");
  ASSERT_FALSE(trick.is_null());
  const json& t = Manager(trick);
  EXPECT_EQ(t["lastUserCard"], "card_a_spades");
  // Any spade passes, because the check looks for the suit within the card's name and leaves the
  // value open.
  EXPECT_EQ(t["lastCompCard"].get<std::string>().find("spades") != std::string::npos, true)
      << "the computer holds spades and must follow";
  EXPECT_FALSE(Holds(t, "card_a_spades"));
  // The ace won the trick: the player leads, and the your-turn hint shows once.
  EXPECT_TRUE(Active(trick, "UserTurnHelp"));
  EXPECT_EQ(trick["prefs"]["user_turn"], 0);
}

TEST_F(CardSceneScripts, CardOfAnotherSuitIsRefusedWithTheLedSuitNamed) {
  // Presetting the preference to 0, the value the first-launch run leaves behind, starts this run
  // as a later launch.
  ASSERT_TRUE(Run("refusal.txt", 2, {"--pref", "first_launch=0"}));

  json refused = Report("heart_refused.json");
  ASSERT_FALSE(refused.is_null());
  const json& r = Manager(refused);
  EXPECT_EQ(r["thrownCard"], "card_a_spades") << "the computer led its ace of spades";
  EXPECT_EQ(r["userTurn"], true);
  // A refusal drops the selection but keeps the king in the hand, and the turn stays with the
  // player.
  EXPECT_TRUE(r["selectedCard"].is_null());
  EXPECT_TRUE(Holds(r, "card_k_hearts"));
  EXPECT_EQ(Object(refused, "MessageText")["text"].get<std::string>(),
            "Choose a Spade <color=#ffff00ff>(\u2660)</color> card and press 'DEAL'");

  json none = Report("nothing_chosen.json");
  ASSERT_FALSE(none.is_null());
  // Pressing without a selection gives a plainer text than the refusal above, without the coloured
  // suit symbol.
  EXPECT_EQ(Object(none, "MessageText")["text"].get<std::string>(), "Choose a Spade card and press 'deal'");
  EXPECT_EQ(Manager(none)["thrownCard"], "card_a_spades");

  json chosen = Report("queen_chosen.json");
  ASSERT_FALSE(chosen.is_null());
  EXPECT_EQ(Manager(chosen)["selectedCard"], "card_q_spades");

  json played = Report("queen_played.json");
  ASSERT_FALSE(played.is_null());
  const json& p = Manager(played);
  EXPECT_EQ(p["lastUserCard"], "card_q_spades");
  EXPECT_FALSE(Holds(p, "card_q_spades"));
  // Only the queen has left the hand; the king refused earlier is still there.
  EXPECT_TRUE(Holds(p, "card_k_hearts"));
  EXPECT_EQ(p["playerTurn"], false);
}

}  // namespace
}  // namespace game
