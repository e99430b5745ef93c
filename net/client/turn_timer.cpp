/*
 * Keeps a turn clock in two room properties, so the turn and its time are derived afresh on each
 * call and only what was already reported is stored here. BeginTurn writes the properties; Update,
 * called repeatedly, compares them with seenTurn_ and reportedTurn_ to decide which callbacks are
 * due.
 */
#include "net/client/turn_timer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "net/client/network_system.h"
#include "net/protocol/net_log.h"

namespace net {

namespace {
int32_t IntProperty(const Properties& props, const char* key) {
  auto it = props.find(key);
  // A missing property or one of another type reads as 0, which Turn() gives as no turn yet.
  const int32_t* v = it == props.end() ? nullptr : it->second.Get<int32_t>();
  return v ? *v : 0;
}
}  // namespace

RoomClient& TurnTimer::client() const { return runtime().Service<NetworkSystem>().client(); }

void TurnTimer::BeginTurn() {
  RoomClient& c = client();
  if (!c.InRoom()) {
    LogLine(LogLevel::Warn, "turn timer: not in a room");
    return;
  }
  // The start is the server's time, wrapped into an int property; differences are taken modulo 2^32.
  c.SetRoomProperties({{kTurnKey, int32_t{Turn() + 1}}, {kStartKey, static_cast<int32_t>(c.ServerTimeMs())}});
}

int TurnTimer::Turn() const { return IntProperty(client().RoomProperties(), kTurnKey); }

float TurnTimer::ElapsedTimeInTurn() const {
  const RoomClient& c = client();
  uint32_t start = static_cast<uint32_t>(IntProperty(c.RoomProperties(), kStartKey));
  // Reading the difference as signed keeps a start slightly ahead of the clock small: start 1000
  // at time 990 gives -0.01 s, not 49 days.
  return static_cast<float>(static_cast<int32_t>(c.ServerTimeMs() - start)) / 1000.0f;
}

float TurnTimer::RemainingSecondsInTurn() const { return std::max(0.0f, turnDuration - ElapsedTimeInTurn()); }

void TurnTimer::Update() {
  int turn = Turn();
  if (turn != seenTurn_) {
    seenTurn_ = turn;
    if (listener && turn > 0) listener->OnTurnBegins(turn);
  }
  if (turn > reportedTurn_ && IsOver()) {
    reportedTurn_ = turn;
    if (listener) listener->OnTurnTimeEnds(turn);
  }
}

void TurnTimer::Publish(nlohmann::json& fields) const {
  fields["turn"] = Turn();
  fields["remainingSeconds"] = RemainingSecondsInTurn();
}

}  // namespace net
