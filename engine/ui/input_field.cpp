/*
 * Edits a UTF-8 string by whole characters. Type filters and applies the input, then tells the
 * listeners; LateUpdate passes the result to the display objects.
 */
#include "engine/ui/input_field.h"

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// Counts the bytes that start a character, so a two-byte character counts once.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += !IsContinuation(c);
  return n;
}

}  // namespace

void InputField::Type(const std::string& typed) {
  std::string before = text;
  for (size_t i = 0; i < typed.size();) {
    size_t len = 1;
    while (i + len < typed.size() && IsContinuation(static_cast<unsigned char>(typed[i + len]))) ++len;
    std::string ch = typed.substr(i, len);
    i += len;
    if (ch[0] == kBackspace) {
      while (!text.empty() && IsContinuation(static_cast<unsigned char>(text.back()))) text.pop_back();
      if (!text.empty()) text.pop_back();
      continue;
    }
    if (static_cast<unsigned char>(ch[0]) < 0x20) continue;
    if (numericOnly && (ch.size() != 1 || ch[0] < '0' || ch[0] > '9')) continue;
    // Skips instead of stopping, so a later backspace still counts: with limit 3, "abcd", a
    // backspace and "x" give "abx".
    if (characterLimit > 0 && CodePoints(text) >= static_cast<size_t>(characterLimit)) continue;
    text += ch;
  }
  // Compared once for the whole call, so a letter and its backspace arriving together notify
  // nobody.
  if (text != before)
    for (auto& listener : onValueChanged)
      if (listener) listener(text);
}

bool InputField::isFocused() const {
  UiSystem* ui = runtime().FindService<UiSystem>();
  return ui && ui->focused() == this;
}

void InputField::LateUpdate() {
  if (textComponent) textComponent->text = text;
  if (placeholder) placeholder->object()->SetActive(text.empty());
}

CARROM_PUBLISH(InputField, CARROM_FIELD(text), Field("isFocused", &InputField::isFocused),
               CARROM_FIELD(characterLimit))

}  // namespace engine
