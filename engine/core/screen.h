#pragma once
// The size of the drawable area in layout pixels. The 1080 x 1920 portrait reference is the default; a screen of
// another shape keeps one side of the reference and grows the other (a taller phone gets more height, a tablet
// more width), so the reference layout always fits whole, centred (ReferenceX/Y are its top-left corner).
namespace engine {

struct Screen {
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;
  static int width();
  static int height();
  static void Set(int width, int height);
  // Sets the drawable area for a screen of `pixelWidth` x `pixelHeight` pixels (only its shape counts).
  static void SetShape(int pixelWidth, int pixelHeight);
  static float ReferenceX() { return (static_cast<float>(width()) - kReferenceWidth) / 2; }
  static float ReferenceY() { return (static_cast<float>(height()) - kReferenceHeight) / 2; }
};

}  // namespace engine
