/*
 * Pins down how colour markup is split into runs, each a piece of text with an optional colour,
 * and how it is stripped to plain text. Tags that are not well-formed colour tags stay in the text
 * as written, so no input is rejected.
 */
#include "engine/ui/text_markup.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Color kRed = Color::Hex(0xff0000ff);
// The last two hex digits are alpha; a value other than ff shows that it is read from the tag.
constexpr Color kGreen = Color::Hex(0x00ff0080);

struct MarkupCase {
  const char* name;
  const char* source;
  std::vector<TextRun> runs;
};

class TextMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(TextMarkup, SplitsIntoColouredRuns) { EXPECT_EQ(ParseMarkup(GetParam().source), GetParam().runs); }

// std::nullopt marks text outside any colour tag. A closing tag returns to the enclosing colour,
// so "c" in the nested case is red again, and a tag left open colours the rest. Six digits mean
// full opacity. After a bad opening tag its closing tag matches nothing, so both stay in one
// literal run.
INSTANTIATE_TEST_SUITE_P(
    Sources, TextMarkup,
    ::testing::Values(
        MarkupCase{"plain", "Red recovered", {{"Red recovered", std::nullopt}}},
        MarkupCase{"empty", "", {}},
        MarkupCase{"coloured", "Collect <color=#ff0000ff>WHITE</color> coins",
                   {{"Collect ", std::nullopt}, {"WHITE", kRed}, {" coins", std::nullopt}}},
        MarkupCase{"sixDigits", "<color=#FF0000>a</color>", {{"a", kRed}}},
        MarkupCase{"nested", "<color=#ff0000ff>a<color=#00ff0080>b</color>c</color>d",
                   {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", std::nullopt}}},
        MarkupCase{"lineBreakInside", "<color=#ff0000ff>one\ntwo</color>", {{"one\ntwo", kRed}}},
        MarkupCase{"leftOpen", "a<color=#ff0000ff>b", {{"a", std::nullopt}, {"b", kRed}}},
        MarkupCase{"strayClose", "a</color>b", {{"a</color>b", std::nullopt}}},
        MarkupCase{"badHex", "<color=#ff00zz>x</color>", {{"<color=#ff00zz>x</color>", std::nullopt}}},
        MarkupCase{"named", "<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},
        MarkupCase{"unterminated", "<color=#ff0000ff", {{"<color=#ff0000ff", std::nullopt}}},
        MarkupCase{"otherTag", "<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
        MarkupCase{"emptyRun", "<color=#ff0000ff></color>x", {{"x", std::nullopt}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMarkup, StripKeepsOnlyTheVisibleText) {
  EXPECT_EQ(StripMarkup("I earned <color=#ffd54fff>0</color> coins"), "I earned 0 coins");
}

}  // namespace
}  // namespace engine
