/*
 * A plain colour value, opaque white by default, that can also be unpacked from an integer at
 * compile time.
 */
#pragma once
// An RGBA colour with channels in [0, 1].
namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBBAA
  static constexpr Color Hex(unsigned rgba) {
    // 0xff7043ff gives r = 255/255 = 1 and g = 112/255, about 0.44.
    return {((rgba >> 24) & 255) / 255.0f, ((rgba >> 16) & 255) / 255.0f, ((rgba >> 8) & 255) / 255.0f,
            (rgba & 255) / 255.0f};
  }
};

}  // namespace engine
