/*
 * Checks how an input field edits its text and when it receives typed text at all. The table cases
 * call Type on the field directly, so they need neither focus nor frames; the focus test goes
 * through the pointer and the text queue, where a press decides which field gets the text.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// A `limit` of 0 means no limit. In `typed`, \b stands for a backspace and is handled in sequence
// with the other characters.
struct TypingCase {
  const char* name;
  int limit;
  bool numeric;
  const char* start;
  const char* typed;
  const char* result;
};

class InputFieldTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(InputFieldTyping, KeepsLimitAndFilter) {
  Runtime rt;
  auto* field = rt.CreateObject("Field")->AddComponent<InputField>();
  field->characterLimit = GetParam().limit;
  field->numericOnly = GetParam().numeric;
  field->text = GetParam().start;
  field->Type(GetParam().typed);
  EXPECT_EQ(field->text, GetParam().result);
}

// The last case depends on that sequence: with "12" at the limit of 2, the 3 is refused, the
// backspace leaves "1", and the 5 then fits, giving "15". In the byte cases \xc3\xa9 is one
// character of two bytes, so a limit of 3 keeps six bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldTyping,
    ::testing::Values(TypingCase{"limitStopsTyping", 4, false, "", "123456", "1234"},
                      TypingCase{"limitCountsCharactersNotBytes", 3, false, "", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
                                 "\xc3\xa9\xc3\xa9\xc3\xa9"},
                      TypingCase{"numericKeepsDigits", 0, true, "", "4a2-7 x9", "4279"},
                      TypingCase{"backspaceRemovesLast", 0, false, "abc", "\b\bd", "ad"},
                      TypingCase{"backspaceRemovesAWholeCharacter", 0, false, "a\xc3\xa9", "\b", "a"},
                      TypingCase{"backspaceOnEmpty", 0, false, "", "\b\bx", "x"},
                      TypingCase{"backspaceMakesRoomUnderTheLimit", 2, true, "12", "3\b5", "15"}),
    [](const auto& info) { return std::string(info.param.name); });

using InputFieldFocus = UiFixture;

TEST_F(InputFieldFocus, PressFocusesAndTypedTextGoesToTheFocusedField) {
  Object* o = Element("Code", {100, 100, 400, 100});
  auto* field = o->AddComponent<InputField>();
  Object* label = rt_.CreateObject("Code Text", o);
  label->AddComponent<RectTransform>()->Stretch();
  field->textComponent = label->AddComponent<Text>();
  std::vector<std::string> changes;
  field->onValueChanged.push_back([&](const std::string& t) { changes.push_back(t); });
  rt_.Flush();

  Type("lost");  // nothing has the focus yet
  EXPECT_EQ(field->text, "");
  Press({200, 150});
  Release({200, 150});
  EXPECT_TRUE(field->isFocused());
  Type("42");
  EXPECT_EQ(field->text, "42");
  EXPECT_EQ(field->textComponent->text, "42");
  // One queued string gives one notification carrying the field's whole text, and the text typed
  // before the focus gave none.
  EXPECT_EQ(changes, std::vector<std::string>{"42"});

  Press({700, 700});  // elsewhere: the focus goes
  Release({700, 700});
  EXPECT_FALSE(field->isFocused());
  Type("7");
  EXPECT_EQ(field->text, "42");
}

}  // namespace
}  // namespace engine
