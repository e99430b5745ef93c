// The test programs whose tests start the real `carrom` depend on its target, so building one of them alone never
// leaves it running an old or missing game. Read from CMake's code model of this build tree (scripts/build asks
// CMake for it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Read(const fs::path& file) {
  std::ifstream in(file);
  return in ? json::parse(in, nullptr, false) : json();
}

TEST(GameBuild, TheTestProgramsThatStartTheGameDependOnIt) {
  const fs::path reply = fs::path(CARROM_BINARY_DIR) / ".cmake" / "api" / "v1" / "reply";
  fs::path index;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(reply, ec))
    if (entry.path().filename().string().starts_with("index-")) index = entry.path();
  if (index.empty()) GTEST_SKIP() << "no code model in " << reply << " (configure with scripts/build)";
  const json model = Read(reply / Read(index)["reply"]["codemodel-v2"]["jsonFile"].get<std::string>());
  ASSERT_TRUE(model.is_object());
  std::map<std::string, json> targets;  // by name
  std::map<std::string, std::string> names;  // id -> name
  for (const json& t : model["configurations"][0]["targets"]) {
    targets[t["name"]] = Read(reply / t["jsonFile"].get<std::string>());
    names[t["id"]] = t["name"];
  }
  for (const char* program : {"game_tests", "net_tests"}) {
    ASSERT_TRUE(targets.count(program)) << program;
    std::set<std::string> dependencies;
    for (const json& d : targets[program].value("dependencies", json::array())) dependencies.insert(names[d["id"]]);
    EXPECT_TRUE(dependencies.count("carrom")) << program << " can run before `carrom` is built";
  }
}

}  // namespace
}  // namespace game
