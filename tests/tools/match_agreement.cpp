// Whether two devices' final reports tell the same match (tests/game/online/match_agreement.h), for drivers that
// are not C++ (the page's browser tests): match_agreement A.json B.json prints each disagreement, one a line, and
// exits 1 when there is one (2 when a report cannot be read).
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/game/online/match_agreement.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: match_agreement A.json B.json\n");
    return 2;
  }
  nlohmann::json reports[2];
  for (int i = 0; i < 2; ++i) {
    std::ifstream in(argv[1 + i]);
    reports[i] = nlohmann::json::parse(in, nullptr, false);
    if (!reports[i].is_object()) {
      std::fprintf(stderr, "match_agreement: %s is no report\n", argv[1 + i]);
      return 2;
    }
  }
  const std::vector<std::string> disagreements = game::online_test::MatchDisagreements(reports[0], reports[1]);
  for (const std::string& d : disagreements) std::printf("%s\n", d.c_str());
  return disagreements.empty() ? 0 : 1;
}
