/*
 * Chooses the unit by size, then writes the amount in it: 12,500 becomes "12.50K" and 9,999 stays
 * plain.
 */
#include "game/menu/short_amount.h"

#include <cstdio>

namespace game {
namespace {

std::string InUnits(int amount, int unit, const char* suffix) {
  // An exact multiple skips the decimals, giving "10K" and not "10.00K".
  if (amount % unit == 0) return std::to_string(amount / unit) + suffix;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%s", static_cast<double>(static_cast<float>(amount) / static_cast<float>(unit)),
                suffix);
  return text;
}

}  // namespace

std::string ShortAmount(int amount) {
  if (amount < 10'000) return std::to_string(amount);
  // Tested before the thousands, which would otherwise take the millions too.
  if (amount >= 1'000'000) return InUnits(amount, 1'000'000, "M");
  return InUnits(amount, 1'000, "K");
}

}  // namespace game
