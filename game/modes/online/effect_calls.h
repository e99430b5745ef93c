#pragma once
// The online match's one table between a verdict's effects and the remote calls that carry them, both ways. The
// judging device turns each effect into its calls (CallsOf) and sends them to all devices (Send); every device,
// the judging one included, turns each call it receives back into what it carries (RegisterEffectCalls,
// RegisterPieceCall) and applies it through the match core. The names and arguments are the wire's, as every
// peer knows them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/board/puck_color.h"
#include "game/match/verdict.h"

namespace engine {
class Component;
}
namespace net {
class NetworkView;
}

namespace game {

// One remote call of a verdict with the values it carries.
struct EffectCall {
  Effect::Kind kind = Effect::Kind::ShowFoul;  // the effect it carries, or a part of
  const char* method = "";                     // the table's own name of the call
  int32_t actor = 0;                           // the player concerned
  int32_t score = 0;
  int32_t colour = 0;
  std::string text = "";
  int32_t view = 0;   // the piece's view of "AnimatePuck"; 0 for the match view's calls
  engine::Vec3 at{};  // a place: each device's board rounds its own way, so Same() does not compare it

  bool Is(const char* name) const;
  bool Same(const EffectCall& other) const;
  std::string Describe() const;
};

// What an effect's calls carry beyond the effect itself.
struct CallContext {
  int32_t shooter = 0;
  int32_t other = 0;
  int32_t pieceView = 0;  // the pocketed piece, or the piece a penalty or the queen's return puts on the board
  PuckColor::Color pieceColor = PuckColor::WHITE;
  engine::Vec3 pieceAt{};
  engine::Vec3 spot{};  // where a piece put back goes
};

// The calls that carry `effect`, in the order they go out; none for what the judging device alone does (the
// handle, another shot, the turn's pass, the pocketed list).
std::vector<EffectCall> CallsOf(const Effect& effect, const CallContext& context);
// Sends a call to all devices: on `pieceView` for a piece's call, else on the match view.
void Send(const EffectCall& call, net::NetworkView& matchView, net::NetworkView* pieceView);
using EffectCallHandler = std::function<void(const EffectCall&)>;
// Registers every match view call of the table for `owner`; each one received reaches `received`.
void RegisterEffectCalls(engine::Component* owner, net::NetworkView& matchView, EffectCallHandler received);
// Registers the piece's own call of the table ("AnimatePuck").
void RegisterPieceCall(engine::Component* owner, net::NetworkView& pieceView, EffectCallHandler received);

}  // namespace game
