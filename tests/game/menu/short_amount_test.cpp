// The short form of coin and gem amounts, at the boundaries of its three ranges.
#include "game/menu/short_amount.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct AmountCase {
  int amount;
  const char* shown;
};

const AmountCase kAmounts[] = {
    {0, "0"},           {9999, "9999"},       {10000, "10K"},     {10001, "10.00K"},    {12345, "12.35K"},
    {250000, "250K"},   {999999, "1000.00K"}, {1000000, "1M"},    {1234567, "1.23M"},   {2000000, "2M"},
    {2500000, "2.50M"}, {-5, "-5"},
};

class ShortAmountCase : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ShortAmountCase, ShowsThePlainNumberThenThousandsThenMillions) {
  EXPECT_EQ(ShortAmount(GetParam().amount), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ShortAmountCase, ::testing::ValuesIn(kAmounts));

}  // namespace
}  // namespace game
