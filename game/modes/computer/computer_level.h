#pragma once
// The levels of the computer player: its hand, what it sees on a board, how much it weighs up, and its pace.
//
// The hand strays as a person's does: the aim wanders more on a hard pull than a soft one, now and then a shot
// slips (three times the usual error), an unpractised hand overhits, and the striker's place shifts a little.
// What it sees: the easy level thinks of straight and cut shots only, the medium one also of banks off one rim and
// kicks off a side rim, the hard one of two-rim banks and combinations too, and it plans the queen (it pockets her
// only with a cover shot ready). How much it weighs: the candidate shots it may try on its table, and how many of
// its best it tries again with its hand's spread (and wider) before it picks one; a candidate that fouled in any
// such try is dropped while a clean one remains. Its pace: a look over the board that takes longer for a harder
// shot, and a hold of the full pull before it lets go.
//
// Two yardsticks play too, in the matches tool: the random shooter (a strong cut shot at a random piece, no
// thought at all) and the club player, a fixed script with a strong hand that tries nothing on a table: it
// pockets what is open, banks when nothing is, and never shoots its last piece while the queen is on the board.
#include <string_view>

namespace game {

struct ComputerLevel {
  enum class Id { Easy = 0, Medium = 1, Hard = 2, Random = 3, Club = 4 };
  Id id;
  std::string_view name;
  // The hand.
  float aimSpreadDegrees;  // standard deviation of the aim's direction at a soft pull; a full pull doubles it
  float pullSpread;        // standard deviation of the pull's length, as a share of it
  float pullBias;          // a share added to every pull
  float placeSpread;       // standard deviation of the striker's place on its line, board units
  float slip;              // the share of shots that stray three times as far
  // What it sees and weighs.
  int cushions;            // rims a bank may use: 0, 1 or 2
  bool combinations;
  bool plansQueen;
  bool scripted;           // the club script: it tries nothing on the table
  int candidates;          // candidate shots listed (and, unless scripted, tried); 0: the random shooter
  int recheckBest;         // how many of the best candidates are tried again with the hand's spread
  int rechecks;            // tries of each of them
  // Its pace.
  float thinkSeconds;      // the median look over the board before the hand moves
  float holdSeconds;       // the median hold of the full pull

  static const ComputerLevel& Of(Id id);
  // The level stored under its number (0 easy, 1 medium, 2 hard); any other number is medium.
  static const ComputerLevel& FromStored(int stored);
};

}  // namespace game
