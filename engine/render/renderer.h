#pragma once
// The drawing service. Each drawn frame clears the screen, draws every active SpriteRenderer (by order, then in
// creation order), the particle bursts, then the UI on top. It draws into a window once one is attached,
// otherwise into an offscreen software surface of the screen's size, and only in frames that owe a screenshot.
// A frame is first worked out as a list of draws; the leading draws that have not changed since the last frame
// (the board, pieces at rest, a still interface) come from one cached layer (sprite_layer.h); a group that fades
// (a panel or a whole interface) is composed once and laid over what lies under it (group_picture.h); and a
// window whose whole list is unchanged is neither drawn nor presented: it rests until something moves, or the
// window system asks for its picture again. Screenshots are PNG files of exactly the drawn frame. All textures, fonts and the
// SDL renderer are owned here and freed with it.
#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/font_cache.h"
#include "engine/render/group_picture.h"
#include "engine/render/image_prefetch.h"
#include "engine/render/sprite_draw.h"
#include "engine/render/sprite_layer.h"
#include "engine/render/texture_cache.h"

namespace engine {

class SpriteRenderer;

class Renderer : public System {
 public:
  explicit Renderer(Runtime& rt);
  ~Renderer() override;
  int Order() const override { return 100; }  // after every other end-of-frame step (scripted screenshots)
  void EndFrame(Runtime& rt) override;

  // From now on draws into this window (not owned) at the screen's logical size, letterboxed. False when no
  // renderer could be made for it.
  bool AttachWindow(SDL_Window* window);
  // Stops drawing into the window (before it is destroyed); later frames are drawn offscreen.
  void DetachWindow();
  bool windowed() const { return window_ != nullptr; }
  SDL_Renderer* sdl();  // creates the offscreen target on first use; nullptr if that failed

  // The next drawn frame (the current one when asked during it) is also written to path.
  void RequestScreenshot(std::string path);
  // Draws the current state now and writes it; false (logged) on failure.
  bool SaveScreenshot(const std::string& path);
  // Draws the current state into the target without presenting it.
  void Draw();
  int64_t drawnFrames() const { return drawnFrames_; }
  int64_t presentedFrames() const { return presentedFrames_; }

  // While a frame is worked out: the UI adds its draws after the board's, clipped to the rect last set (w == 0:
  // unclipped), in the faded group last set (opacity 1: none; the draws come at the group's full opacity).
  void Add(const SpriteDraw& draw);
  void SetClip(SDL_Rect clip) { clip_ = clip; }
  void SetGroup(float opacity);

  // Starts decoding, on worker threads, the images of every active sprite and UI image, for the next drawn frame
  // (what it does not show is freed after it).
  void PrefetchSceneImages();
  TextureCache& textures();
  FontCache& fonts() { return fonts_; }
  // A texture made by `make` for one owner, rebuilt only when key changes. Entries not used during a drawn frame
  // are freed after it. make() returns a new surface, or nullptr (nothing drawn); it runs only on a change.
  template <class Make>
  SDL_Texture* CachedTexture(const void* owner, const std::string& key, Make&& make) {
    Cached& c = UseCached(owner);
    if (!c.texture || c.key != key) Replace(c, key, make());
    return c.texture;
  }

 private:
  struct Cached {
    std::string key;
    SDL_Texture* texture = nullptr;
    bool used = false;
  };
  struct Ordered {
    int order;
    size_t sequence;
    const SpriteRenderer* sprite;
  };
  Cached& UseCached(const void* owner);
  void Replace(Cached& c, const std::string& key, SDL_Surface* surface);
  bool EnsureOffscreen();
  static int WatchTargets(void* self, SDL_Event* event);  // SDL's event watch, on the thread that sends it
  void CollectSprites();  // this frame's sprite draws, in drawing order, into draws_
  void CollectParticles();
  void CollectFrame();     // every draw of this frame into draws_
  void DrawCollected();    // draws_ onto the target
  void EndDrawnFrame();    // frees what the frame did not use
  void ForgetFreedTextures();  // before draws are compared with earlier frames'
  bool WritePng(const std::string& path);
  void DropUnused();
  void DropRendererResources();

  Runtime& rt_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  ImagePrefetch prefetch_;  // before textures_, which takes from it
  std::unique_ptr<TextureCache> textures_;
  FontCache fonts_;
  std::unordered_map<const void*, Cached> cached_;
  std::vector<Ordered> sorted_;   // kept between frames so drawing allocates nothing
  std::vector<SpriteDraw> draws_;
  std::vector<SpriteDraw> presented_;  // the list behind the window's picture
  SDL_Rect clip_{};
  Uint8 group_ = 255;
  SpriteLayer layer_;
  GroupPicture groupPicture_;
  std::atomic<bool> layerLost_{false};
  std::atomic<bool> exposed_{true};  // the window needs its picture drawn again
  std::vector<SDL_Texture*> freed_;   // cached textures freed here since ForgetFreedTextures
  std::vector<std::string> screenshots_;
  int64_t drawnFrames_ = 0;
  int64_t presentedFrames_ = 0;
};

}  // namespace engine
