#pragma once
// The primary pointer (first touch or the left mouse button) and the back key, as sampled at the start of each
// frame from the installed InputSource (live SDL events, or a script in headless runs). A press and a release
// inside one frame both count: the frame reports pressed and released, and not held.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace engine {

struct PointerEvent {
  enum Kind { Press, Move, Release } kind;
  Vec2 screen;  // pixels, y down
};

// What a source delivers for one frame.
struct InputFrame {
  std::vector<PointerEvent> pointer;
  bool back = false;
  std::string text;  // typed characters, UTF-8
  bool quit = false;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Sample(Runtime& rt, InputFrame& frame) = 0;
};

class Input : public System {
 public:
  explicit Input(Runtime&) {}
  int Order() const override { return -100; }  // before anything else samples the frame
  void BeginFrame(Runtime& rt) override;

  void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
  InputSource* source() const { return source_.get(); }
  // Sees each frame's input as the source delivered it, before it is applied (the harness's --record).
  using Observer = std::function<void(Runtime&, const InputFrame&)>;
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  bool pressed() const { return pressed_; }
  bool held() const { return held_; }
  bool released() const { return released_; }
  Vec2 position() const { return position_; }  // screen pixels of the last known pointer position
  bool back() const { return back_; }
  const std::string& text() const { return text_; }

  // The current runtime's input, in the style game code reads it.
  static Input& Get();
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vec2 mousePosition();
  static bool BackPressed();

 private:
  std::unique_ptr<InputSource> source_;
  Observer observer_;
  bool pressed_ = false, held_ = false, released_ = false, back_ = false;
  bool down_ = false;
  Vec2 position_{};
  std::string text_;
};

}  // namespace engine
