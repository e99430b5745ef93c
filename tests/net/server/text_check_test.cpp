// What counts as clean text: the UTF-8 forms a decoder must refuse, and the control characters.
#include "net/server/text_check.h"

#include <gtest/gtest.h>

#include <string>

namespace net {
namespace {

struct TextCase {
  std::string text;
  bool name, text_;  // accepted as a name, as a text value
};

TEST(TextCheck, NamesAndTextsAreValidUtf8WithoutControls) {
  const TextCase cases[] = {
      {"carrom_v1", true, true},
      {"Asha \xe0\xa4\x85\xe0\xa4\xb6 \xf0\x9f\x8e\xaf", true, true},  // Devanagari and an emoji
      {"", false, true},
      {std::string(64, 'n'), true, true},
      {std::string(65, 'n'), false, true},
      {"two\nlines", false, true},
      {"crlf\r\n", false, true},
      {"tab\there", false, false},
      {std::string("nul\0", 4), false, false},
      {"del\x7f", false, false},
      {"c1 \xc2\x85", false, false},              // NEL, a C1 control
      {"\xc3\x28", false, false},                 // a lead byte without its continuation
      {"cut \xe2\x82", false, false},             // a sequence cut short at the end
      {"\x80", false, false},                     // a lone continuation byte
      {"\xc0\xaf", false, false},                 // an overlong "/"
      {"\xe0\x80\xaf", false, false},             // an overlong "/" in three bytes
      {"\xed\xa0\x80", false, false},             // a UTF-16 surrogate
      {"\xf4\x90\x80\x80", false, false},         // past U+10FFFF
      {"\xf8\x88\x80\x80\x80", false, false},     // a five-byte form
  };
  for (const TextCase& k : cases) {
    EXPECT_EQ(IsCleanName(k.text), k.name) << k.text;
    EXPECT_EQ(IsCleanText(k.text), k.text_) << k.text;
  }
}

TEST(TextCheck, StringsInsideArraysAndPropertiesAreChecked) {
  EXPECT_TRUE(AreCleanValues({int32_t{1}, "ok\n", ValueList{ValueList{"deep"}}}));
  EXPECT_FALSE(AreCleanValues({int32_t{1}, ValueList{ValueList{"bell\x07"}}}));
  EXPECT_TRUE(AreCleanProperties({{"pic", "Empty:3"}, {"striker", int32_t{2}}}));
  EXPECT_FALSE(AreCleanProperties({{"pic\n", "Empty:3"}}));
  EXPECT_FALSE(AreCleanProperties({{"pic", ValueList{"\xff"}}}));
}

}  // namespace
}  // namespace net
