#pragma once
// The room service inside the engine: a Runtime service that owns the RoomClient, pumps it once per frame (first
// thing in the frame, never blocking), keeps the live NetworkViews by id, creates and destroys networked objects
// from the templates registered in the Runtime, routes received calls and streamed state to their views, and
// streams the states of the local player's views `sendRate` times a second. Reach it with
// runtime.Service<NetworkSystem>(); it lives as long as the Runtime, so a connection survives scene loads. From
// its creation on, the room service logs to the engine's debug log.
#include <functional>
#include <map>

#include "engine/core/runtime.h"
#include "engine/core/system.h"
#include "net/client/room_client.h"

namespace net {

class NetworkView;

// A component told when its object has been created over the network, once its view knows its id and owner.
class NetworkCreationListener {
 public:
  virtual ~NetworkCreationListener() = default;
  virtual void OnNetworkInstantiate(NetworkView& view) = 0;
};

class NetworkSystem : public engine::System {
 public:
  explicit NetworkSystem(engine::Runtime& runtime);
  int Order() const override { return -100; }  // before input: handlers see this frame's messages
  void BeginFrame(engine::Runtime&) override;

  RoomClient& client() { return client_; }
  float sendRate = 10;  // streamed states per second

  // Creates the template of that name here at once and on the others; nullptr (logged) when it cannot.
  engine::Object* Instantiate(const std::string& templateName, engine::Vec3 position, float rotationDegrees);
  // Destroys a networked object everywhere; only its owner or the master may.
  bool Destroy(engine::Object* object);
  NetworkView* FindView(int32_t viewId) const;

  using EventHandler = std::function<void(const Event&)>;
  int AddEventHandler(EventHandler handler);
  void RemoveEventHandler(int id);

  // --- used by NetworkView
  void Register(NetworkView* view);
  void Unregister(NetworkView* view);

 private:
  void OnRpc(const Rpc& rpc);
  void OnInstantiated(const ViewInfo& info);
  void OnDestroyed(int32_t viewId);
  void OnStreamed(const ViewState& state);
  void StreamOwnedViews();

  engine::Runtime& runtime_;
  RoomClient client_;
  std::map<int32_t, NetworkView*> views_;
  engine::Object* created_ = nullptr;  // the object the last creation made
  double lastStreamTime_ = -1e9;
  std::map<int, EventHandler> eventHandlers_;
  int nextHandler_ = 1;
};

}  // namespace net
