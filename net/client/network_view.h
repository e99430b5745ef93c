#pragma once
// The network identity of an object: its view id, its owner and the remote-callable methods of its components.
// A scene view (id 1..kViewIdsPerActor-1, set by the scene builder) exists on every device and belongs to the
// room's master; a created view gets its id and owner from the network (see NetworkSystem). A received call runs
// the method of that name on every component of this object that registered it, if the arguments have exactly
// the registered types; otherwise it is logged and dropped.
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "net/client/wire_types.h"
#include "net/protocol/limits.h"
#include "net/protocol/messages.h"

namespace net {

class NetworkSystem;
class RoomClient;

class NetworkView : public engine::Component {
 public:
  CARROM_COMPONENT("NetworkView")

  int32_t viewId = 0;
  int32_t ownerActor = 0;  // 0 for a scene view

  bool IsSceneView() const { return viewId > 0 && viewId < kViewIdsPerActor; }
  int32_t CreatorActor() const { return viewId / kViewIdsPerActor; }
  bool IsMine() const;

  // Registers `name` for `owner` (a component of this object) with the argument types Args.
  template <class... Args>
  void RegisterRpc(engine::Component* owner, const std::string& name,
                   std::type_identity_t<std::function<void(Args...)>> handler) {
    methods_.push_back({owner, name, {WireType<Args>::kType...}, [h = std::move(handler)](const ValueList& args) {
                          [&]<size_t... I>(std::index_sequence<I...>) {
                            h(WireType<std::decay_t<Args>>::From(args[I])...);
                          }(std::index_sequence_for<Args...>{});
                        }});
  }

  template <class... Args>
  bool Rpc(const std::string& method, Target target, const Args&... args) {
    return Send(method, target, 0, Pack(args...));
  }
  template <class... Args>
  bool RpcTo(int32_t actor, const std::string& method, const Args&... args) {
    return Send(method, Target::Player, actor, Pack(args...));
  }
  bool TransferOwnership(int32_t actor);
  // The actor number of the peer whose call is running now (0 outside a received call): a handler checks that
  // the sender may make it.
  int32_t Sender() const { return sender_; }

  // --- used by NetworkSystem
  void Receive(const net::Rpc& rpc);
  // The observers' values, or false when this object has no stream observer.
  bool WriteState(ValueList& out);
  void ReadState(const ValueList& in);

  void Awake() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  struct Method {
    engine::Component* owner;
    std::string name;
    std::vector<ValueType> types;
    std::function<void(const ValueList&)> call;
  };
  bool Send(const std::string& method, Target target, int32_t actor, ValueList args);
  NetworkSystem& system() const;
  RoomClient& client() const;
  std::vector<Method> methods_;
  int32_t sender_ = 0;
};

}  // namespace net
