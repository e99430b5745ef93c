#pragma once
// The device's vibrator behind the profile's "vibrate" flag. No event of the carrom scenes vibrates the device
// today. Every vibration is counted, for tests and the report; the page's browser also buzzes (a desktop has no
// vibrator). Main thread only.
namespace game {

class Vibration {
 public:
  // Vibrates once when "vibrate" is 1; false when the flag is off.
  static bool Vibrate();
  static int Count();  // vibrations since the process started
};

}  // namespace game
