#include "game/modes/online/effect_calls.h"

#include <string_view>

#include "net/client/network_view.h"

namespace game {

namespace {

using Kind = Effect::Kind;

// How a call's arguments line up on the wire.
enum class Layout { Text, At, ActorScoreAtColour, ActorAt, ActorScore, Actor, None };

struct Row {
  Kind kind;
  const char* method;
  Layout layout;
};

// The table. "AnimatePuck" also carries the piece that a penalty or the queen's return puts on the board.
constexpr Row kTable[] = {
    {Kind::ShowFoul, "ShowFoulMessage", Layout::Text},
    {Kind::ReturnToCentre, "AnimatePuck", Layout::At},
    {Kind::CreditPiece, "PlayerScoredPoint", Layout::ActorScoreAtColour},    // to the shooter
    {Kind::CreditPiece, "OpponentScoredPoint", Layout::ActorScoreAtColour},  // to the other player
    {Kind::TakeQueenForCover, "AnimateQueenPuck", Layout::ActorAt},
    {Kind::PenaltyPiece, "PlayerLostPoint", Layout::ActorScore},
    {Kind::RespawnQueen, "QueenNotAcquired", Layout::Actor},
    {Kind::RespawnQueen, "DestroyQueen", Layout::None},
    {Kind::QueenCovered, "QueenAcquired", Layout::Actor},
    {Kind::GameOver, "GameOver", Layout::Actor},
};

const Row& RowOf(std::string_view method) {
  for (const Row& r : kTable)
    if (method == r.method) return r;
  return kTable[0];
}

EffectCall Call(const Row& row, int32_t actor = 0) {
  return {.kind = row.kind, .method = row.method, .actor = actor};
}

engine::Vec3 V(net::Vec3f p) { return {p.x, p.y, p.z}; }

}  // namespace

bool EffectCall::Is(const char* name) const { return std::string_view(method) == name; }

bool EffectCall::Same(const EffectCall& o) const {
  return std::string_view(method) == o.method && actor == o.actor && score == o.score && colour == o.colour &&
         text == o.text && view == o.view;
}

std::string EffectCall::Describe() const {
  std::string out = std::string(method) + "(";
  switch (RowOf(method).layout) {
    case Layout::Text: out += "\"" + text + "\""; break;
    case Layout::At: out += "view " + std::to_string(view); break;
    case Layout::ActorScoreAtColour:
      out += std::to_string(actor) + ", " + std::to_string(score) + ", colour " + std::to_string(colour);
      break;
    case Layout::ActorAt:
    case Layout::Actor: out += std::to_string(actor); break;
    case Layout::ActorScore: out += std::to_string(actor) + ", " + std::to_string(score); break;
    case Layout::None: break;
  }
  return out + ")";
}

std::vector<EffectCall> CallsOf(const Effect& e, const CallContext& c) {
  std::vector<EffectCall> out;
  auto put = [&](EffectCall call) { out.push_back(std::move(call)); };
  const auto back = [&] {
    EffectCall call = Call(RowOf("AnimatePuck"));
    call.kind = e.kind;
    call.view = c.pieceView;
    call.at = c.spot;
    return call;
  };
  switch (e.kind) {
    case Kind::ShowFoul: {
      EffectCall call = Call(RowOf("ShowFoulMessage"));
      call.text = e.text;
      put(call);
      break;
    }
    case Kind::ReturnToCentre: put(back()); break;
    case Kind::CreditPiece: {
      const bool shooter = e.to == Player::Shooter;
      EffectCall call = Call(RowOf(shooter ? "PlayerScoredPoint" : "OpponentScoredPoint"), shooter ? c.shooter : c.other);
      call.score = e.score;
      call.colour = c.pieceColor;
      call.at = c.pieceAt;
      put(call);
      break;
    }
    case Kind::TakeQueenForCover: {
      EffectCall call = Call(RowOf("AnimateQueenPuck"), c.shooter);
      call.at = c.pieceAt;
      put(call);
      break;
    }
    case Kind::PenaltyPiece: {
      put(back());
      EffectCall call = Call(RowOf("PlayerLostPoint"), c.shooter);
      call.score = e.score;
      put(call);
      break;
    }
    case Kind::RespawnQueen:
      put(back());
      put(Call(RowOf("QueenNotAcquired"), c.shooter));
      put(Call(RowOf("DestroyQueen")));
      break;
    case Kind::QueenCovered: put(Call(RowOf("QueenAcquired"), c.shooter)); break;
    case Kind::GameOver: put(Call(RowOf("GameOver"), e.to == Player::Shooter ? c.shooter : c.other)); break;
    case Kind::CentreHandle:
    case Kind::ShootAgain:
    case Kind::PassTurn:
    case Kind::ClearPocketed: break;
  }
  return out;
}

void Send(const EffectCall& call, net::NetworkView& matchView, net::NetworkView* pieceView) {
  constexpr net::Target kAll = net::Target::All;
  const Row& row = RowOf(call.method);
  net::NetworkView& v = matchView;
  switch (row.layout) {
    case Layout::Text: v.Rpc(row.method, kAll, call.text); break;
    case Layout::At:
      if (pieceView) pieceView->Rpc(row.method, kAll, call.at);
      break;
    case Layout::ActorScoreAtColour: v.Rpc(row.method, kAll, call.actor, call.score, call.at, call.colour); break;
    case Layout::ActorAt: v.Rpc(row.method, kAll, call.actor, call.at); break;
    case Layout::ActorScore: v.Rpc(row.method, kAll, call.actor, call.score); break;
    case Layout::Actor: v.Rpc(row.method, kAll, call.actor); break;
    case Layout::None: v.Rpc(row.method, kAll); break;
  }
}

void RegisterEffectCalls(engine::Component* owner, net::NetworkView& v, EffectCallHandler received) {
  for (const Row& row : kTable) {
    const EffectCall base{.kind = row.kind, .method = row.method};
    auto with = [=](auto fill) {
      return [=](auto... args) {
        EffectCall call = base;
        fill(call, args...);
        received(call);
      };
    };
    switch (row.layout) {
      case Layout::Text:
        v.RegisterRpc<std::string>(owner, row.method, with([](EffectCall& c, const std::string& t) { c.text = t; }));
        break;
      case Layout::At: break;  // a piece's call
      case Layout::ActorScoreAtColour:
        v.RegisterRpc<int32_t, int32_t, net::Vec3f, int32_t>(
            owner, row.method, with([](EffectCall& c, int32_t a, int32_t s, net::Vec3f at, int32_t colour) {
              c.actor = a;
              c.score = s;
              c.at = V(at);
              c.colour = colour;
            }));
        break;
      case Layout::ActorAt:
        v.RegisterRpc<int32_t, net::Vec3f>(owner, row.method, with([](EffectCall& c, int32_t a, net::Vec3f at) {
                                              c.actor = a;
                                              c.at = V(at);
                                            }));
        break;
      case Layout::ActorScore:
        v.RegisterRpc<int32_t, int32_t>(owner, row.method, with([](EffectCall& c, int32_t a, int32_t s) {
                                           c.actor = a;
                                           c.score = s;
                                         }));
        break;
      case Layout::Actor:
        v.RegisterRpc<int32_t>(owner, row.method, with([](EffectCall& c, int32_t a) { c.actor = a; }));
        break;
      case Layout::None: v.RegisterRpc<>(owner, row.method, with([](EffectCall&) {})); break;
    }
  }
}

void RegisterPieceCall(engine::Component* owner, net::NetworkView& v, EffectCallHandler received) {
  const Row& row = RowOf("AnimatePuck");
  v.RegisterRpc<net::Vec3f>(owner, row.method, [=, &v](net::Vec3f at) {
    received({.kind = row.kind, .method = row.method, .view = v.viewId, .at = V(at)});
  });
}

}  // namespace game
