#pragma once
// A one-line text box. A press on it gives it the keyboard focus (a press anywhere else takes it away); while
// focused, typed text is appended and the character U+0008 (backspace) removes the last character. Appending
// stops at characterLimit characters (0: no limit) and, with numericOnly, keeps only the digits 0-9. The text is
// mirrored into textComponent, and placeholder (both optional, in this object's subtree) shows while it is empty.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Text;

class InputField : public Component {
 public:
  CARROM_COMPONENT("InputField")
  static constexpr char kBackspace = '\b';

  std::string text;
  int characterLimit = 0;
  bool numericOnly = false;
  bool interactable = true;
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::function<void(const std::string&)>> onValueChanged;

  // Applies typed input as a focused field would (limit, numeric filter, backspace).
  void Type(const std::string& typed);
  bool isFocused() const;

  void LateUpdate() override;  // mirrors the text after this frame's changes
  void Publish(nlohmann::json& fields) const override;
};

}  // namespace engine
