#pragma once
// The three levels of the computer player. They differ only in its hand and in how much it weighs up before it
// shoots: how far its aim and its pull stray from what it meant (a human hand's spread, drawn from its own
// random source), how many candidate shots it may try on its table, and how many of its best it tries again
// with a spread wider than its hand's before it picks one (a candidate that fouled in any such try is dropped
// while a clean one remains). The fourth, the random shooter, tries nothing: a strong cut shot at a random piece, the
// yardstick the levels are measured against.
#include <string_view>

namespace game {

struct ComputerLevel {
  enum class Id { Easy = 0, Medium = 1, Hard = 2, Random = 3 };
  Id id;
  std::string_view name;
  float aimSpreadDegrees;  // standard deviation of the aim's direction
  float pullSpread;        // standard deviation of the pull's length, as a share of it
  float placeSpread;       // standard deviation of the striker's place on its line, board units
  int candidates;          // candidate shots tried on the table; 0: the random shooter
  int recheckBest;         // how many of the best candidates are tried again with the hand's spread
  int rechecks;            // tries of each of them

  static const ComputerLevel& Of(Id id);
  // The level stored under its number (0 easy, 1 medium, 2 hard); any other number is medium.
  static const ComputerLevel& FromStored(int stored);
};

}  // namespace game
