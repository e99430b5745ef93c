// --social, --ads and --link on a real headless run: they install the configured local social network, whose
// doings the report's "platform" section tells; a wrong file stops the run before it starts.
#include "services/platform_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tests/engine/store/temp_folder.h"

namespace services {
namespace {

class PlatformOptions : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetEcho(false); }
  // Runs the harness in this process for half a second on an empty scene and returns its exit
  // code. The hooks are built anew for each call, so options from one run do not reach the next.
  int Run(std::vector<std::string> args) {
    engine::HarnessHooks hooks;
    hooks.firstScene = "empty";
    hooks.registerScenes = [](engine::Runtime& rt) { rt.RegisterScene("empty", [](engine::Runtime&) {}); };
    AddPlatformOptions(hooks);
    std::vector<std::string> all = {"carrom", "--headless", "--run-for", "0.5", "--report", report.string()};
    all.insert(all.end(), args.begin(), args.end());
    // Pointers are taken only once the list is complete, since adding to it could move the
    // strings; the list outlives the call that uses them.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    return engine::RunHarness(static_cast<int>(argv.size()), argv.data(), hooks);
  }
  std::string File(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  // Only meaningful after a run that wrote its report; without the file the parse throws.
  nlohmann::json Platform() { return nlohmann::json::parse(std::ifstream(report))["platform"]; }

  engine::TempFolder folder;
  std::filesystem::path dir = folder.path();
  // Declared after dir, and dir after folder, because each is initialised from the one before.
  std::filesystem::path report = dir / "report.json";
};

TEST_F(PlatformOptions, TheConfiguredProvidersAnswerTheRun) {
  ASSERT_EQ(Run({"--social", File("s.json", R"({"id": "77", "logged_in": true, "shared_dir": ")" + dir.string() + "\"}"),
                 "--link", "https://x/?request_ids=1&ref=n"}),
            0);
  // The user id is reported from the settings even though the network was never started.
  const nlohmann::json p = Platform();
  EXPECT_EQ(p["social"]["userId"], "77");
  EXPECT_EQ(p["social"]["link"], "https://x/?request_ids=1&ref=n");
  EXPECT_TRUE(p["social"]["initialized"] == false) << "nothing in the run asked the network to start";
}

TEST_F(PlatformOptions, AWrongFileStopsTheRunWithExitCodeTwo) {
  EXPECT_EQ(Run({"--social", File("s.json", R"({"login": "sometimes"})")}), 2);
  EXPECT_EQ(Run({"--ads", (dir / "missing.json").string()}), 2);
  // Neither run may leave a report, which shows that both stopped before reaching that point.
  EXPECT_FALSE(std::filesystem::exists(report));
}

}  // namespace
}  // namespace services
