#pragma once
// The generator's drawing jobs. Each draws one family of the default set and saves it into the sink under the
// names of asset_names.h; they share no state, so they may run in parallel.
#include "asset_sink.h"
#include "text_painter.h"

namespace assetgen {

void draw_board(AssetSink& sink);
void draw_board_shadow(AssetSink& sink);
void draw_background(AssetSink& sink, int city);  // index into assets::kBackgrounds
void draw_pieces(AssetSink& sink);
void draw_strikers(AssetSink& sink);
void draw_controls(AssetSink& sink);  // aim dot, power indicator, slider
void draw_avatars(AssetSink& sink);
void draw_icons(AssetSink& sink);
void draw_app_icons(AssetSink& sink);  // the web page's home-screen icons
void draw_ui(AssetSink& sink);
void draw_cards(AssetSink& sink, TextPainter& text);
void make_sounds(AssetSink& sink);

}  // namespace assetgen
