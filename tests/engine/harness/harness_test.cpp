// The headless harness: scripts drive a scene, the report tells its state, and a run can be replayed exactly.
#include "engine/harness/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/harness/script.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Fires a random disc at the others whenever the pointer is released, so a replay exercises input, random and
// physics together.
struct Shooter : Component {
  CARROM_COMPONENT("Shooter")
  int shots = 0;
  void Update() override {
    if (!Input::GetMouseButtonUp()) return;
    ++shots;
    // Values inside braces are evaluated left to right, so each disc draws x and then y, twelve
    // numbers a shot for the arena's six discs. An added or reordered draw shifts the random
    // values that follow.
    for (Object* o : runtime().FindAllWithTag("disc"))
      o->GetComponent<RigidBody2D>()->SetVelocity({Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f)});
  }
  void Publish(nlohmann::json& f) const override { f["shots"] = shots; }
};

// Keeps what was typed, how often the back key was pressed and, frame by frame, every change of the pointer, so a
// replay shows that each input arrived in its frame.
struct Keys : Component {
  CARROM_COMPONENT("Keys")
  std::string typed, pointer;
  int backs = 0;
  Vec2 last{};
  void Update() override {
    typed += Input::Get().text();
    backs += Input::BackPressed();
    Vec2 at = Input::mousePosition();
    // Holding the button still adds nothing; a press or release is noted even where the pointer
    // has not moved.
    if (!Input::GetMouseButtonDown() && !Input::GetMouseButtonUp() && at == last) return;
    // An entry is the frame number, the letters for pressed, released and held, then the position
    // to six decimals: the tap in frame 14 becomes "14pr(100.000000,100.000000)", without h
    // because the button is up again.
    pointer += std::to_string(runtime().Frame()) + (Input::GetMouseButtonDown() ? "p" : "") +
               (Input::GetMouseButtonUp() ? "r" : "") + (Input::GetMouseButton() ? "h" : "") + "(" +
               std::to_string(at.x) + "," + std::to_string(at.y) + ") ";
    last = at;
  }
  void Publish(nlohmann::json& f) const override {
    f["typed"] = typed;
    f["backs"] = backs;
    f["pointer"] = pointer;
  }
};

// Stands in for the window's live loop: what SDL would deliver, frame by frame, at uneven frame lengths, until
// the window is closed.
int LiveWindow(Runtime& rt, const HarnessOptions&) {
  struct Live : InputSource {
    std::map<int64_t, InputFrame> frames;
    void Sample(Runtime& r, InputFrame& frame) override {
      // Input is looked up by the runtime's own frame number, and a frame without an entry is left
      // as it was passed in.
      auto it = frames.find(r.Frame());
      if (it != frames.end()) frame = it->second;
    }
  };
  using E = PointerEvent;
  auto live = std::make_unique<Live>();
  live->frames[3].pointer = {{E::Move, {500, 1200}}, {E::Move, {540, 1294}}};
  live->frames[5].pointer = {{E::Press, {540, 1294}}};
  // Frame 6 moves to y 1324.25 and frame 9 to 1415. These fractions are exact in binary, so a
  // position that changes on its way through the record shows up as different text.
  for (int f = 6; f < 10; ++f) live->frames[f].pointer = {{E::Move, {540.5f, 1294.0f + 30.25f * (f - 5)}}};
  live->frames[10].pointer = {{E::Move, {600, 1500}}, {E::Release, {610.75f, 1510}}};  // lifted off the last move
  live->frames[14].pointer = {{E::Press, {100, 100}}, {E::Release, {100, 100}}};   // a tap inside one frame
  live->frames[16].back = true;
  live->frames[18].text = "a #b\b";
  live->frames[19].text = " ";
  live->frames[60].quit = true;
  rt.Service<Input>().SetSource(std::move(live));
  // Seven frame lengths, from 0.011 to 0.0332 s, repeat until the quit in frame 60 ends the loop.
  // Without that entry nothing here would stop it.
  for (int i = 0; !rt.quitRequested; ++i) rt.Tick(0.011f + 0.0037f * static_cast<float>(i % 7));
  rt.Service<Input>().SetSource(nullptr);
  return 0;
}

// Builds fresh hooks for each run: the scene to start in, the loop used when --headless is absent,
// and the registration of the single scene, which is built anew inside the run's own runtime.
HarnessHooks TestHooks() {
  HarnessHooks hooks;
  hooks.firstScene = "arena";
  hooks.runWindowed = LiveWindow;
  hooks.registerScenes = [](Runtime& rt) {
    rt.RegisterScene("arena", [](Runtime& r) {
      r.CreateObject("shooter")->AddComponent<Shooter>();
      r.CreateObject("keys")->AddComponent<Keys>();
      // The discs start at x -0.75 to 0.75 and y 0 to 0.5. Neighbours are about 0.316 apart and
      // two radii make 0.24, so none overlap before the first shot.
      for (int i = 0; i < 6; ++i) {
        Object* o = r.CreateObject("disc" + std::to_string(i));
        o->tag = "disc";
        o->transform.localPosition = {0.3f * i - 0.75f, 0.1f * i};
        auto* rb = o->AddComponent<RigidBody2D>();
        rb->linearDamping = 1;
        o->AddComponent<CircleCollider2D>()->radius = 0.12f;
      }
    });
  };
  return hooks;
}

// Reads in binary so that comparisons see the exact bytes. A file that cannot be opened gives an
// empty string, on which the JSON parser throws.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Takes the arguments by value, since argv needs writable characters that stay put until
// RunHarness returns. The list must not grow once its pointers have been collected.
int RunGame(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>("carrom")};
  for (auto& a : args) argv.push_back(a.data());
  return RunHarness(static_cast<int>(argv.size()), argv.data(), TestHooks());
}

class HarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/carrom-harness-XXXXXX";
    dir = mkdtemp(pattern);
    script = dir + "/play.txt";
    // The temporary stream closes at the end of the statement, so the script is complete before a
    // run reads it. The releases come at 0.3 and at the drag's end, 0.8 + 0.25 = 1.05, hence two
    // shots by the report at 1.5.
    std::ofstream(script) << "# two shots\n"
                             "at 0.2 press 0 0\n"
                             "at 0.3 release\n"
                             "at 0.8 drag 0 0 1 1 0.25\n"
                             "at 1.0 place disc0 2 2\n"
                             "at 1.5 report " + dir + "/mid.json\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dir, script;
};

// The first two runs differ only in where they report, the third only in seed and report path, so
// a difference in the bytes can be put down to the seed.
TEST_F(HarnessTest, SameSeedScriptAndFrameLengthGiveTheSameBytes) {
  std::string a = dir + "/a.json", b = dir + "/b.json", c = dir + "/c.json";
  ASSERT_EQ(RunGame({"--headless", "--seed", "9", "--script", script, "--run-for", "3", "--report", a}), 0);
  ASSERT_EQ(RunGame({"--headless", "--seed", "9", "--script", script, "--run-for", "3", "--report", b}), 0);
  ASSERT_EQ(RunGame({"--headless", "--seed", "10", "--script", script, "--run-for", "3", "--report", c}), 0);
  EXPECT_EQ(Slurp(a), Slurp(b));
  EXPECT_NE(Slurp(a), Slurp(c)) << "the seed reaches the game";
  auto report = nlohmann::json::parse(Slurp(a));
  EXPECT_EQ(report["scene"], "arena");
  EXPECT_NEAR(report["time"].get<double>(), 3.0, 1e-6);
  // All three runs write this same path, so it holds the seed 10 run. The checks below suit any
  // seed, because the number of shots depends on the script alone.
  auto mid = nlohmann::json::parse(Slurp(dir + "/mid.json"));
  for (auto& o : mid["objects"]) {
    if (o["name"] == "shooter") {
      EXPECT_EQ(o["components"]["Shooter"]["shots"], 2);
    }
    if (o["name"] == "disc0") {
      EXPECT_TRUE(o.contains("velocity") && o.contains("collider"));
    }
  }
}

TEST_F(HarnessTest, PrefsAreWrittenBeforeTheStartAndReported) {
  std::string out = dir + "/r.json";
  ASSERT_EQ(RunGame({"--headless", "--profile", dir + "/profile", "--pref", "coins=42", "--pref-str", "name=Asha",
                 "--run-for", "0.1", "--report", out}),
            0);
  auto report = nlohmann::json::parse(Slurp(out));
  EXPECT_EQ(report["prefs"]["coins"], 42);
  EXPECT_EQ(report["prefs"]["name"], "Asha");
}

TEST_F(HarnessTest, BadInputStopsBeforeTheRunWithExitCode2) {
  std::ofstream(dir + "/bad.txt") << "at 0.1 press 0 0\n\nat 0.5 drag 0 0 1\n";
  EXPECT_EQ(RunGame({"--headless", "--script", dir + "/bad.txt"}), 2);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunGame({"--headless", "--scene", "nowhere"}), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no scene named 'nowhere'; the scenes are: arena"),
            std::string::npos);
  EXPECT_EQ(RunGame({"--headless", "--pref", "coins=lots"}), 2);
  EXPECT_EQ(RunGame({"--headless", "--frobnicate"}), 2);
  EXPECT_EQ(RunGame({"--headless", "--seed", "1.5"}), 2);
  for (const char* screen : {"1080", "1080x", "0x1920", "1080x1920x3", "tall"})
    EXPECT_EQ(RunGame({"--headless", "--screen", screen}), 2) << screen;
}

// Finds the first object of that name. An unknown object gives JSON null, so a count read from it
// fails its comparison; the component must exist on a found object, because looking up a missing
// key in constant JSON is undefined.
nlohmann::json ComponentOf(const nlohmann::json& report, const std::string& object, const std::string& component) {
  for (auto& o : report["objects"])
    if (o["name"] == object) return o["components"][component];
  return nullptr;
}

// Frame lengths that change, as a window's do, and every kind of input: the record carries the frames as well as
// the input, so its replay gives the same bytes whatever --dt the replay is given.
TEST_F(HarnessTest, ARecordedRunReplaysToTheSameBytes) {
  std::string live = dir + "/live.txt", record = dir + "/record.txt";
  // The releases at 0.3, 1.05 and 1.4 make three shots, the last from a press and release at the
  // same time. The quoted text holds a double space, a # and an escaped backspace, which a record
  // that split on spaces or cut comments would lose.
  std::ofstream(live) << "at 0 dt 0.013\n"
                         "at 0.2 press 0 0\n"
                         "at 0.3 release\n"
                         "at 0.45 dt 0.031\n"
                         "at 0.5 type \"a  b#1\\b\"\n"
                         "at 0.55 type \" \"\n"
                         "at 0.6 key back\n"
                         "at 0.8 drag 0 0 1 1 0.25\n"
                         "at 1.2 dt 0.0071\n"
                         "at 1.4 press screen 10 10\n"
                         "at 1.4 release\n";
  std::string a = dir + "/a.json", b = dir + "/b.json";
  ASSERT_EQ(RunGame({"--headless", "--seed", "4", "--script", live, "--record", record, "--run-for", "2.5",
                     "--report", a}),
            0);
  // No --run-for is given here: the replay's end, like its frame lengths, has to come from the
  // record for the reports to match.
  ASSERT_EQ(RunGame({"--headless", "--seed", "4", "--script", record, "--dt", "0.05", "--report", b}), 0);
  EXPECT_EQ(Slurp(a), Slurp(b));
  auto report = nlohmann::json::parse(Slurp(b));
  EXPECT_EQ(ComponentOf(report, "shooter", "Shooter")["shots"], 3);
  EXPECT_EQ(ComponentOf(report, "keys", "Keys")["typed"], "a  b#1\b ");
  EXPECT_EQ(ComponentOf(report, "keys", "Keys")["backs"], 1);
}

// The live loop's path: events as a window delivers them (several in a frame, a release away from the last move,
// a tap inside one frame), frame lengths of their own and a run that ends when the window closes.
TEST_F(HarnessTest, ARecordedLiveRunReplaysHeadlessToTheSameBytes) {
  std::string record = dir + "/record.txt", a = dir + "/a.json", b = dir + "/b.json";
  // A live run keeps the player's own profile unless told otherwise: this one starts empty, as the replay's does.
  ASSERT_EQ(RunGame({"--seed", "3", "--profile", dir + "/live", "--record", record, "--report", a}), 0);
  ASSERT_EQ(RunGame({"--headless", "--seed", "3", "--script", record, "--report", b}), 0);
  EXPECT_EQ(Slurp(a), Slurp(b));
  auto report = nlohmann::json::parse(Slurp(b));
  EXPECT_EQ(report["frame"], 60);
  auto keys = ComponentOf(report, "keys", "Keys");
  EXPECT_EQ(keys["typed"], "a #b\b ");
  EXPECT_EQ(keys["backs"], 1);
  // The last move of frame 10 ended at (600, 1500), so this entry appears only if the replay keeps
  // the release's own position.
  EXPECT_NE(keys["pointer"].get<std::string>().find("10r(610.750000,1510.000000)"), std::string::npos)
      << keys["pointer"];
  EXPECT_NE(keys["pointer"].get<std::string>().find("14pr(100.000000,100.000000)"), std::string::npos)
      << keys["pointer"];
  // The releases in frames 10 and 14 each fire once.
  EXPECT_EQ(ComponentOf(report, "shooter", "Shooter")["shots"], 2);
}

// A launch without --seed draws its own (two players must not get the same room code or guest name), and both
// its log and its record name the seed, so the run can still be replayed.
TEST_F(HarnessTest, WithoutASeedEachLaunchDrawsItsOwnAndTheRecordNamesIt) {
  std::string record = dir + "/record.txt", a = dir + "/a.json", b = dir + "/b.json", c = dir + "/c.json";
  ASSERT_EQ(RunGame({"--profile", dir + "/live", "--record", record, "--report", a}), 0);
  ASSERT_EQ(RunGame({"--profile", dir + "/other", "--report", b}), 0);
  auto withoutLog = [](const std::string& path) {
    auto report = nlohmann::json::parse(Slurp(path));
    report.erase("log");
    return report;
  };
  EXPECT_NE(withoutLog(a), withoutLog(b)) << "two launches drew the same numbers";

  std::string header = Slurp(record);
  size_t at = header.find(" --seed ");
  ASSERT_NE(at, std::string::npos) << header;
  std::string seed = header.substr(at + 8, header.find(' ', at + 8) - at - 8);
  EXPECT_NE(Slurp(a).find("random seed " + seed + ", drawn"), std::string::npos);
  ASSERT_EQ(RunGame({"--headless", "--seed", seed, "--script", record, "--report", c}), 0);
  EXPECT_EQ(withoutLog(a), withoutLog(c));
}

TEST_F(HarnessTest, DtSetsTheLengthOfTheFramesThatBeginFromItsTimeOn) {
  // Replaces the fixture's script. Half a second at 0.05 is 10 frames and the other half at 0.1 is
  // 5, so the frame count shows when the change took hold.
  std::ofstream(script) << "at 0 dt 0.05\nat 0.5 dt 0.1\n";
  std::string out = dir + "/r.json";
  ASSERT_EQ(RunGame({"--headless", "--script", script, "--run-for", "1", "--report", out}), 0);
  EXPECT_EQ(nlohmann::json::parse(Slurp(out))["frame"], 10 + 5);
}

TEST(HarnessCommandLine, HelpListsEveryOptionAndExitsZero) {
  // The text up to the double space is the option's argument, the rest its description; an option
  // registered this way must appear in the help like the others.
  RegisterHarnessOption("tint", "COLOUR  paints everything");
  testing::internal::CaptureStdout();
  int code = RunGame({"--help"});
  std::string usage = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  // The line start and the trailing space make the match exact: without the space, --pref would be
  // found inside --pref-str.
  for (const std::string& name : HarnessOptionNames())
    EXPECT_NE(usage.find("\n  --" + name + " "), std::string::npos) << name;
  EXPECT_NE(usage.find("--tint COLOUR  "), std::string::npos);
  EXPECT_NE(usage.find("script commands: "), std::string::npos);
}

TEST(Script, ParseErrorsNameTheLineAndWhatWasWrong) {
  // The parser is called directly here, without a harness run, so the verbs have to be registered
  // first.
  ScriptVerbs::RegisterBuiltins();
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"at 1 press 0\n", "line 1: press: expected X Y"},
      {"# fine\nat x press 0 0\n", "line 2: bad time 'x'"},
      {"at 1\n", "line 1: expected 'at T VERB ...'"},
      {"at 1 hop 1\n", "line 1: unknown command 'hop'"},
      {"at 1 key menu\n", "line 1: key: key takes one name: back"},
      {"at 1 release 3\n", "line 1: release: release takes no arguments"},
      {"at 1 quit now\n", "line 1: quit: quit takes no arguments"},
      {"at 1 dt 0\n", "line 1: dt: dt needs one frame length S, above 0 and at most 0.25"},
      {"at 1 type \"abc\n", "line 1: unclosed quote"},
      {"at 1 type \"a\\q\"\n", "line 1: type: unknown escape '\\q'"},
      {"at 1 type \"a\" b\n", "line 1: type: unexpected 'b' after the quoted text"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    std::string error;
    EXPECT_FALSE(ParseScript(in, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error);
  }
  // The # of #12 belongs to an argument, while the later one starts a comment. The commands are
  // written in reverse order of time to show the sorting.
  std::istringstream ok("at 2 place #12 1 1 # move the queen\nat 1 press screen 540 960\n");
  std::string error;
  auto cmds = ParseScript(ok, error);
  ASSERT_TRUE(cmds.has_value()) << error;
  ASSERT_EQ(cmds->size(), 2u);
  EXPECT_EQ((*cmds)[0].time, 1) << "commands run in time order";
}

}  // namespace
}  // namespace engine
