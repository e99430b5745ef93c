#pragma once
// A template is a function that builds an object tree. Runtime::Instantiate builds a copy named
// "<template name>(Clone)". Templates that the room service creates by name are registered in the Runtime.
#include <functional>
#include <string>

namespace engine {

class Object;
class Runtime;

struct Template {
  std::string name;
  std::function<Object*(Runtime&)> build;  // returns the root of the new tree
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
