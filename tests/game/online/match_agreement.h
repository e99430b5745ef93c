#pragma once
// Whether the final reports of a match's two devices tell the same match: one winner, mirrored scores and colours,
// the winner at the winning score, no dispute, the same live pieces at the same places (within 1e-3) at the end and after
// every judged shot. Each disagreement is one line; none means they agree. Shared by the tests and the load tool.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game::online_test {

// The fields a component publishes, from a report; empty when the report or the component is missing.
inline nlohmann::json Component(const nlohmann::json& report, const std::string& type) {
  if (report.is_object() && report.contains("objects"))
    for (const nlohmann::json& o : report["objects"])
      if (o.contains("components") && o["components"].contains(type)) return o["components"][type];
  return nlohmann::json::object();
}

namespace detail {
inline void SamePlaces(const nlohmann::json& a, const nlohmann::json& b, const std::string& what,
                       std::vector<std::string>& out) {
  if (!a.is_array() || !b.is_array() || a.size() != b.size()) {
    out.push_back(what + ": " + std::to_string(a.size()) + " values against " + std::to_string(b.size()));
    return;
  }
  for (size_t i = 0; i < a.size(); ++i)
    if (!a[i].is_number() || !b[i].is_number() || std::abs(a[i].get<double>() - b[i].get<double>()) > 1e-3)
      out.push_back(what + " value " + std::to_string(i) + ": " + a[i].dump() + " against " + b[i].dump());
}
// The live pieces, each with its view id, colour and place.
inline void SamePieces(const nlohmann::json& a, const nlohmann::json& b, std::vector<std::string>& out) {
  if (!a.is_array() || !b.is_array() || a.size() != b.size()) {
    out.push_back("the last board: " + std::to_string(a.size()) + " pieces against " + std::to_string(b.size()));
    return;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string what = "the last board, piece " + std::to_string(i);
    if (a[i]["viewId"] != b[i]["viewId"] || a[i]["color"] != b[i]["color"])
      out.push_back(what + ": " + a[i].dump() + " against " + b[i].dump());
    else
      SamePlaces(a[i]["position"], b[i]["position"], what, out);
  }
}
}  // namespace detail

inline std::vector<std::string> MatchDisagreements(const nlohmann::json& a, const nlohmann::json& b) {
  std::vector<std::string> out;
  const nlohmann::json ma = Component(a, "CarromGameManager"), mb = Component(b, "CarromGameManager");
  if (!ma.value("isGameOver", false) || !mb.value("isGameOver", false)) {
    out.push_back("the match is not over on both devices");
    return out;
  }
  auto differ = [&](const char* what, bool bad) {
    if (bad) out.push_back(what);
  };
  differ("both devices name the same winner", ma["IsPlayerWon"] == mb["IsPlayerWon"]);
  differ("the scores are not mirrored", ma["playerScore"] != mb["opponentScore"] || ma["opponentScore"] != mb["playerScore"]);
  differ("both devices play the same colour", ma["playerColor"] == mb["playerColor"]);
  for (const nlohmann::json* m : {&ma, &mb})
    if (m->value("disputes", 0) != 0) out.push_back("a device disputed the other's calls: " + m->value("lastDispute", ""));
  const nlohmann::json& winner = ma["IsPlayerWon"] == true ? ma : mb;
  differ("the winner is not at the winning score", winner["playerScore"] != winner["winscore"]);
  detail::SamePieces(ma["pucks"], mb["pucks"], out);
  const nlohmann::json &sa = ma["shotBoards"], &sb = mb["shotBoards"];
  if (sa.size() != sb.size()) {
    out.push_back("judged shots: " + std::to_string(sa.size()) + " against " + std::to_string(sb.size()));
    return out;
  }
  for (size_t shot = 0; shot < sa.size(); ++shot)
    detail::SamePlaces(sa[shot], sb[shot], "the board after shot " + std::to_string(shot), out);
  return out;
}

}  // namespace game::online_test
