#pragma once
// A runtime service that takes part in the frame (input sampling, the physics step, rendering, audio).
// Services are created on first use through Runtime::Service<T>() and live as long as the Runtime.
#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;
class Runtime;

class System {
 public:
  virtual ~System() = default;
  virtual int Order() const { return 0; }         // lower runs first within a phase
  virtual void BeginFrame(Runtime&) {}            // phase 1: sample input
  virtual void FixedStep(Runtime&, float) {}      // phase 2, after every FixedUpdate of the step
  virtual void EndFrame(Runtime&) {}              // phase 6: render, audio bookkeeping
  virtual void OnObjectDestroyed(Object&) {}      // while the object still exists
  virtual void OnSceneLoaded(Runtime&) {}
  virtual void Report(nlohmann::json& /*root*/) const {}  // adds its part to the headless report
};

}  // namespace engine
