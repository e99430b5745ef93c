#pragma once
// A table case's description as a test name: every character that may not stand in one becomes '_'.
#include <cctype>
#include <string>

namespace game {

template <class Info>
std::string CaseName(const Info& info) {
  std::string name = info.param.what;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

}  // namespace game
