/*
 * Ties one object's component methods and stream observers to the room's traffic. Outgoing calls
 * pass through Send to the RoomClient. Incoming ones reach Receive, which runs the matching
 * entries of methods_ while sender_ holds the caller's actor number. Streamed state takes its own
 * path, through WriteState and ReadState, and touches neither.
 */
#include "net/client/network_view.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "net/client/network_system.h"
#include "net/client/view_stream.h"
#include "net/protocol/net_log.h"

namespace net {

namespace {
std::string TypeList(const ValueList& args) {
  std::string out;
  for (const Value& v : args) out += (out.empty() ? "" : ", ") + std::string(ValueTypeName(v.Type()));
  return out;
}

// Types must be equal, with no conversion. The size check also guards the wrapper built by
// RegisterRpc, which reads one argument by index for each registered type.
bool Matches(const std::vector<ValueType>& types, const ValueList& args) {
  if (types.size() != args.size()) return false;
  for (size_t i = 0; i < types.size(); ++i)
    if (args[i].Type() != types[i]) return false;
  return true;
}
}  // namespace

NetworkSystem& NetworkView::system() const { return runtime().Service<NetworkSystem>(); }
RoomClient& NetworkView::client() const { return system().client(); }

bool NetworkView::IsMine() const {
  const RoomClient& c = client();
  // Outside a room nothing is ours, not even a view this client created.
  if (!c.InRoom()) return false;
  return IsSceneView() ? c.IsMasterClient() : ownerActor == c.LocalActor();
}

bool NetworkView::TransferOwnership(int32_t actor) { return client().TransferOwnership(viewId, actor); }

bool NetworkView::Send(const std::string& method, Target target, int32_t actor, ValueList args) {
  return client().SendRpc(viewId, method, target, std::move(args), actor);
}

void NetworkView::Receive(const net::Rpc& rpc) {
  bool ran = false;
  // By index, and each handler copied first: a handler may register further methods.
  for (size_t i = 0; i < methods_.size(); ++i) {
    if (methods_[i].name != rpc.method || methods_[i].owner->IsDestroyed()) continue;
    if (!Matches(methods_[i].types, rpc.args)) {
      LogLine(LogLevel::Warn, "call %s(%s) on view %d: not the registered argument types", rpc.method.c_str(),
              TypeList(rpc.args).c_str(), viewId);
      continue;
    }
    auto call = methods_[i].call;
    // If actor 2's call makes a handler here, on actor 1, call everyone, the nested run sees 1 and
    // the restore below brings back 2.
    const int32_t outer = std::exchange(sender_, rpc.sender);  // a handler's own "all" call runs nested
    call(rpc.args);
    sender_ = outer;
    ran = true;
  }
  if (!ran) LogLine(LogLevel::Warn, "call %s on view %d: no component runs it", rpc.method.c_str(), viewId);
}

bool NetworkView::WriteState(ValueList& out) {
  std::vector<StreamObserver*> observers = object()->GetComponents<StreamObserver>();
  if (observers.empty()) return false;
  ViewStream stream = ViewStream::Writer(out);
  // No marker separates one observer's values from the next, so the reading object needs the same
  // observers in the same order.
  for (StreamObserver* o : observers) o->OnSerializeView(stream);
  return true;
}

void NetworkView::ReadState(const ValueList& in) {
  ViewStream stream = ViewStream::Reader(in);
  for (StreamObserver* o : object()->GetComponents<StreamObserver>()) o->OnSerializeView(stream);
}

void NetworkView::Awake() {
  if (viewId != 0) system().Register(this);
}

void NetworkView::OnDestroy() {
  // FindService: a Runtime being torn down must not start a network service for this.
  if (NetworkSystem* s = runtime().FindService<NetworkSystem>()) s->Unregister(this);
}

void NetworkView::Publish(nlohmann::json& fields) const {
  fields["viewId"] = viewId;
  fields["ownerActor"] = ownerActor;
  fields["isMine"] = IsMine();
}

}  // namespace net
