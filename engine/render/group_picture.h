#pragma once
// The renderer's picture of a faded group (a panel or a whole interface fading in): the draws under the group
// and the group's own, all at full opacity, in an opaque texture of the output's size drawn like the still layer
// (sprite_layer.h). A fade changes only the group's opacity, so the picture is drawn once and each frame of the
// fade lays it over what lies under the group at that opacity: the group fades as one picture. Having no alpha
// channel of its own, it is blended by the copy's opacity alone, which software renderers do several times
// faster than images with an alpha of their own. Once the fade is over it still holds the frame's leading draws,
// for the layer to start from. Owns its texture, which belongs to the renderer it was made with.
#include <SDL.h>

#include <vector>

#include "engine/render/output_area.h"
#include "engine/render/sprite_draw.h"
#include "engine/render/sprite_layer.h"

namespace engine {

class GroupPicture {
 public:
  GroupPicture() = default;
  ~GroupPicture() { Reset(); }
  GroupPicture(const GroupPicture&) = delete;
  GroupPicture& operator=(const GroupPicture&) = delete;

  // Lays draws[0, count) over the current target at `opacity`, drawn into the picture first unless it holds them
  // already (groups at full opacity), starting from a copy of `base` where that holds more of them; nothing
  // before draws[from] shows (FirstShown). False when no picture can be made: the caller draws the group itself.
  bool Show(SDL_Renderer* renderer, const std::vector<SpriteDraw>& draws, size_t from, size_t count,
            SDL_Color clear, Uint8 opacity, SpriteLayer::Seed base);
  // Forgets what it holds; the texture stays for the next fade (a new one costs its first drawing dearly).
  void Forget() { held_.clear(); }
  // The picture as a start for the still layer, when draws begin with what it holds (and no group is faded).
  SpriteLayer::Seed SeedFor(SDL_Renderer* renderer, const std::vector<SpriteDraw>& draws) const;
  void Reset();
  // The texture is gone: a picture that used it is drawn again when next shown.
  void ForgetTexture(SDL_Texture* texture);

 private:
  bool Holds(const std::vector<SpriteDraw>& draws, size_t from, size_t count) const;

  SDL_Texture* texture_ = nullptr;
  OutputArea area_;               // the texture's
  // What it holds from the first draw that shows on, each with its group at full opacity; `covered_` when the
  // first covers the screen, so that whatever comes before it does not show.
  std::vector<SpriteDraw> held_;
  bool covered_ = false;
};

}  // namespace engine
