#pragma once
// A turn clock both devices of a room read alike: BeginTurn() publishes the next turn number and the server time
// it began as the room properties "Turn" and "TStart"; everyone computes the time left from the server clock. The
// listener hears when a turn begins (the properties arrived) and, once per turn, when its time has run out.
#include <cstdint>

#include "engine/core/component.h"

namespace net {

class RoomClient;

class TurnListener {
 public:
  virtual ~TurnListener() = default;
  virtual void OnTurnBegins(int /*turn*/) {}
  virtual void OnTurnTimeEnds(int turn) = 0;
};

class TurnTimer : public engine::Component {
 public:
  CARROM_COMPONENT("TurnTimer")
  static constexpr const char* kTurnKey = "Turn";
  static constexpr const char* kStartKey = "TStart";

  TurnListener* listener = nullptr;
  float turnDuration = 20;  // seconds

  void BeginTurn();  // in a room only; logged and ignored otherwise
  int Turn() const;  // 0 before the first turn
  float ElapsedTimeInTurn() const;
  float RemainingSecondsInTurn() const;
  bool IsOver() const { return Turn() > 0 && RemainingSecondsInTurn() <= 0; }

  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  RoomClient& client() const;
  int seenTurn_ = 0;
  int reportedTurn_ = 0;
};

}  // namespace net
