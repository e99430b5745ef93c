/*
 * Connects the room client to the engine's objects. The constructor wires the client's callbacks,
 * which create and destroy objects, deliver calls and apply received state; BeginFrame services
 * the client and then sends the state of the views owned here. views_ maps view ids to views, and
 * calls, states, ownership changes and removals find their target through it.
 */
#include "net/client/network_system.h"

#include <cstdio>
#include <thread>

#include "engine/core/log.h"
#include "net/client/network_view.h"
#include "net/protocol/net_log.h"

namespace net {

namespace {
constexpr size_t kViewsPerStream = 32;  // keeps one stream message well under the size limit

// The room service's lines from the game's thread go to the engine's debug log; an embedded server's threads
// keep writing to stderr, since the engine's log belongs to the game's thread.
void LogToEngine() {
  // Set once, on the first call, so the thread that constructs the first NetworkSystem counts as
  // the game's thread.
  static const std::thread::id game = std::this_thread::get_id();
  SetLogSink([](LogLevel level, const std::string& line) {
    if (std::this_thread::get_id() != game) return (void)fprintf(stderr, "[rooms] %s\n", line.c_str());
    if (level == LogLevel::Info) engine::Log::Info("%s", line.c_str());
    if (level == LogLevel::Warn) engine::Log::Warn("%s", line.c_str());
    if (level == LogLevel::Error) engine::Log::Error("%s", line.c_str());
  });
}
}  // namespace

NetworkSystem::NetworkSystem(engine::Runtime& runtime) : runtime_(runtime) {
  LogToEngine();
  RoomCallbacks& cb = client_.callbacks;
  // The callbacks capture this, so the system has to stay at the same address while the client can
  // call them.
  cb.rpc = [this](const Rpc& rpc) { OnRpc(rpc); };
  cb.instantiated = [this](const ViewInfo& info) { OnInstantiated(info); };
  cb.destroyed = [this](int32_t viewId) { OnDestroyed(viewId); };
  cb.ownershipChanged = [this](int32_t viewId, int32_t owner) {
    if (NetworkView* view = FindView(viewId)) view->ownerActor = owner;
  };
  cb.streamed = [this](int32_t, const ViewState& state) { OnStreamed(state); };
  cb.event = [this](const Event& event) {
    auto handlers = eventHandlers_;  // a handler may add or remove handlers
    // Because the loop runs over the copy, a handler removed by an earlier one still gets this
    // event, and one added now waits for the next.
    for (auto& [id, handler] : handlers) handler(event);
  };
}

void NetworkSystem::BeginFrame(engine::Runtime&) {
  // Servicing comes first so that a hand-over or removal it delivers takes effect before the owned
  // views are written.
  client_.Service();
  StreamOwnedViews();
}

engine::Object* NetworkSystem::Instantiate(const std::string& templateName, engine::Vec3 position,
                                           float rotationDegrees) {
  if (!runtime_.FindTemplate(templateName)) {
    LogLine(LogLevel::Warn, "instantiate: no template named %s", templateName.c_str());
    return nullptr;
  }
  // Cleared so that an object from an earlier call cannot be returned; the result stays null if
  // OnInstantiated makes nothing.
  created_ = nullptr;
  // The client creates it here at once, through OnInstantiated, before it returns.
  client_.Instantiate(templateName, {position.x, position.y, position.z}, QuatFromDegrees(rotationDegrees));
  return created_;
}

bool NetworkSystem::Destroy(engine::Object* object) {
  // A null object ends in the same warning as one without a view.
  NetworkView* view = object ? object->GetComponent<NetworkView>() : nullptr;
  if (!view) {
    LogLine(LogLevel::Warn, "network destroy: the object has no view");
    return false;
  }
  // The object is not destroyed here: that happens in OnDestroyed, when the client reports the
  // view gone.
  return client_.Destroy(view->viewId);
}

NetworkView* NetworkSystem::FindView(int32_t viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : it->second;
}

int NetworkSystem::AddEventHandler(EventHandler handler) {
  eventHandlers_[nextHandler_] = std::move(handler);
  // The counter moves on with each handler added, so removing one does not free its id for
  // another.
  return nextHandler_++;
}

void NetworkSystem::RemoveEventHandler(int id) { eventHandlers_.erase(id); }

void NetworkSystem::Register(NetworkView* view) { views_[view->viewId] = view; }

void NetworkSystem::Unregister(NetworkView* view) {
  auto it = views_.find(view->viewId);
  // Erases the entry only if it still points to this view, so a newer view registered under the
  // same id stays.
  if (it != views_.end() && it->second == view) views_.erase(it);
}

void NetworkSystem::OnRpc(const Rpc& rpc) {
  if (NetworkView* view = FindView(rpc.viewId))
    view->Receive(rpc);
  else
    LogLine(LogLevel::Warn, "call %s for view %d, which is not here", rpc.method.c_str(), rpc.viewId);
}

void NetworkSystem::OnInstantiated(const ViewInfo& info) {
  const engine::Template* tmpl = runtime_.FindTemplate(info.templateName);
  if (!tmpl) {
    LogLine(LogLevel::Warn, "created over the network: no template named %s", info.templateName.c_str());
    return;
  }
  engine::Object* object = runtime_.Instantiate(*tmpl, {info.position.x, info.position.y, info.position.z},
                                                DegreesFromQuat(info.rotation));
  NetworkView* view = object->GetComponent<NetworkView>();
  // A template may already carry a NetworkView; a second one is not added.
  if (!view) view = object->AddComponent<NetworkView>();
  // The id has to be set before Register, which uses it as the map key.
  view->viewId = info.viewId;
  view->ownerActor = info.owner;
  Register(view);
  created_ = object;
  // Listeners run last, so they find the view registered and with its id and owner set.
  for (NetworkCreationListener* listener : object->GetComponents<NetworkCreationListener>())
    listener->OnNetworkInstantiate(*view);
}

void NetworkSystem::OnDestroyed(int32_t viewId) {
  NetworkView* view = FindView(viewId);
  if (!view) return;
  // Unregistering first means that later calls and states no longer reach the view, even if the
  // object lasts until the end of the frame.
  Unregister(view);
  runtime_.Destroy(view->object());
}

void NetworkSystem::OnStreamed(const ViewState& state) {
  NetworkView* view = FindView(state.viewId);
  if (view && !view->IsMine()) view->ReadState(state.values);  // a state sent before a hand-over is stale
}

void NetworkSystem::StreamOwnedViews() {
  // A sendRate of zero or less turns streaming off and also keeps the division below from dividing
  // by zero.
  if (!client_.InRoom() || sendRate <= 0) return;
  double now = runtime_.UnscaledTime();
  // A sendRate of 20 leaves at least 0.05 seconds between streams. Counting restarts from the
  // current time, so a long frame is followed by one stream, not a burst to catch up.
  if (now - lastStreamTime_ < 1.0 / sendRate) return;
  lastStreamTime_ = now;
  std::vector<ViewState> batch;
  for (auto& [id, view] : views_) {
    ViewState state{id, {}};
    // A view whose WriteState returns false has no entry in this stream.
    if (!view->IsMine() || !view->WriteState(state.values)) continue;
    batch.push_back(std::move(state));
    // With 70 states to send this makes messages of 32 and 32, and the last 6 go out after the
    // loop. std::exchange leaves batch empty and ready to fill again.
    if (batch.size() == kViewsPerStream) client_.SendStream(std::exchange(batch, {}));
  }
  if (!batch.empty()) client_.SendStream(std::move(batch));
}

}  // namespace net
