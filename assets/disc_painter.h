#pragma once
// The body shared by pieces and strikers: a turned disc seen from above, with a rounded bevelled rim, engraved
// rings, a soft top-left light and a thin dark outline.
#include <vector>

#include "canvas.h"

namespace assetgen {

struct DiscStyle {
  Rgba centre, edge;           // the face colour, lit centre to shaded rim
  std::vector<float> grooves;  // engraved rings, as fractions of the radius
};

// Paints the disc's face filling a square canvas; decorations go on top before finish_disc.
void paint_disc_face(Canvas& c, const DiscStyle& style);
// Adds the rim bevel, gloss and outline over whatever was drawn on the face.
void finish_disc(Canvas& c);

}  // namespace assetgen
