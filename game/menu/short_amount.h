#pragma once
// The short form of a coin or gem amount: below 10,000 the plain number; from 10,000 thousands with "K" and from
// 1,000,000 millions with "M", whole ones bare ("10K", "2M") and the rest with two decimals of the single-precision
// quotient ("12.35K", "1.23M", "1000.00K" for 999,999).
#include <string>

namespace game {

std::string ShortAmount(int amount);

}  // namespace game
