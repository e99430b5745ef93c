#pragma once
// Draws what the local advert provider shows, over everything on screen: the bottom banner while it is shown, and
// the full-screen placeholder of an interstitial or rewarded video with its countdown and a close button that
// takes the pointer from whatever lies under it. Rebuilt after a scene load, since a load clears the screen.
#include "engine/core/object_ref.h"

namespace engine {
class Runtime;
class Text;
}  // namespace engine

namespace services {

class LocalAdMediation;

class LocalAdvertView {
 public:
  static constexpr float kBannerHeight = 110;  // reference pixels

  // Once a frame, after the provider's Poll.
  void Sync(engine::Runtime& rt, LocalAdMediation& ads);

 private:
  void BuildPlaceholder(engine::Runtime& rt, LocalAdMediation& ads);
  void BuildBanner(engine::Runtime& rt);

  engine::ObjectRef placeholder_;
  engine::ObjectRef countdown_;
  engine::ObjectRef banner_;
  engine::ObjectRef bannerStrip_;
};

}  // namespace services
