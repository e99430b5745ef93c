/*
 * Drains the SDL event queue into one InputFrame per call, keeping events in arrival order. Mouse
 * and touch feed the same pointer list, and fingerDown_ and finger_ carry the tracked finger from
 * one call to the next.
 */
#include "engine/window/sdl_input_source.h"

#include "engine/core/screen.h"
#include "engine/ui/input_field.h"

namespace engine {

Vec2 SdlInputSource::FingerPosition(const SDL_TouchFingerEvent& e) const {
  // With a logical size set, SDL hands finger positions as fractions of the logical area.
  return {e.x * static_cast<float>(Screen::width()), e.y * static_cast<float>(Screen::height())};
}

void SdlInputSource::Sample(Runtime&, InputFrame& frame) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        frame.quit = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events under this id; the finger cases handle them, so
        // taking both would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        frame.pointer.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Press : PointerEvent::Release,
                                 {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        frame.pointer.push_back({PointerEvent::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
        break;
      case SDL_FINGERDOWN:
        // Only one finger acts as the pointer; others are ignored until it lifts.
        if (fingerDown_) break;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        frame.pointer.push_back({PointerEvent::Press, FingerPosition(e.tfinger)});
        break;
      case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_)
          frame.pointer.push_back({PointerEvent::Move, FingerPosition(e.tfinger)});
        break;
      case SDL_FINGERUP:
        // Lifting another finger must not end the tracked press.
        if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
        fingerDown_ = false;
        frame.pointer.push_back({PointerEvent::Release, FingerPosition(e.tfinger)});
        break;
      case SDL_KEYDOWN:
        // AC_BACK is the scancode SDL gives the Android back button.
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
          frame.back = true;
        else if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
          frame.text += InputField::kBackspace;
        break;
      case SDL_TEXTINPUT:
        frame.text += e.text.text;
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
