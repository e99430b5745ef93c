#pragma once
// The game's connection to the room service. Pumped once per frame by Service(), which never blocks: it handles
// what has arrived, runs the callbacks on the calling thread and sends what was queued. Operations that need a
// connection or a room return false (and log) when called without one. Callbacks are plain std::function fields;
// the matchmaking component sets the room ones, the network views the object ones.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "net/client/transport.h"
#include "net/protocol/messages.h"

namespace net {

// ServerFull: no shard had room for this client; TooSlow: it did not take what the server sent it fast enough.
enum class DisconnectCause { ConnectFailed, Timeout, DisconnectByServer, DisconnectByClient, ServerFull, TooSlow };
const char* DisconnectCauseName(DisconnectCause cause);

// Transport settings; the defaults are the game's.
struct ClientSettings {
  int resendAllowance = 7;              // resends of a reliable message before the link counts as lost
  uint32_t disconnectTimeoutMs = 60000;  // longest silence before the link counts as lost
  // How long a connection may take to be made before it counts as failed. Apart from the link's time-out, so a
  // server that is not there is told in seconds, not after a minute of searching.
  uint32_t connectTimeoutMs = 4000;
};

struct Player {
  int32_t actor = 0;
  std::string nickname;
  Properties properties;
  bool active = true;
};

struct RoomCallbacks {
  std::function<void()> connectedToMaster;  // ready for room operations
  std::function<void()> createdRoom;        // before joinedRoom, when this client made the room
  std::function<void()> joinedRoom;
  std::function<void(JoinError)> joinFailed;
  std::function<void(const Player&)> playerEntered;
  std::function<void(const Player&)> playerLeft;
  std::function<void(int32_t master)> masterSwitched;
  std::function<void(DisconnectCause)> disconnected;
  std::function<void(const Player&, const Properties& changed)> playerPropertiesChanged;
  std::function<void(const Properties& changed)> roomPropertiesChanged;
  std::function<void(const Refused&)> refused;
  // Object traffic, each stamped with its sender's actor number.
  std::function<void(const Rpc&)> rpc;
  std::function<void(const Event&)> event;
  std::function<void(const ViewInfo&)> instantiated;  // creator: viewId / kViewIdsPerActor
  std::function<void(int32_t viewId)> destroyed;
  std::function<void(int32_t viewId, int32_t owner)> ownershipChanged;
  std::function<void(int32_t sender, const ViewState&)> streamed;
};

class RoomClient {
 public:
  using LocalClock = std::function<uint32_t()>;  // milliseconds
  explicit RoomClient(LocalClock clock = {});
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  RoomCallbacks callbacks;

  // --- connection. A server of several shards is entered through any of them: the first Connect() to a server asks
  // its port for the shards' ports, and this and every later connection go to a shard picked at random, or straight
  // to the shard of the named room an operation asks for (a server that does not answer is entered at its port).
  void SetGameVersion(std::string version) { gameVersion_ = std::move(version); }
  void SetSettings(const ClientSettings& settings) { settings_ = settings; }
  // The IP address this client sends from, taken at the first Connect; empty (the default): the system's choice.
  // A load run on one machine lets its clients stand for several players' addresses (127.0.0.x).
  void SetLocalAddress(const std::string& address) { localAddress_ = address; }
  void SetLocalClock(LocalClock clock) { clock_ = std::move(clock); }  // tests drive time by hand
  bool Connect(const std::string& host, uint16_t port);
  void Disconnect();
  void Service();
  bool IsConnected() const { return state_ == State::Ready; }
  // Everything sent reliably has reached the server (see Transport::Delivered).
  bool Delivered() const;
  uint16_t ShardPort() const { return transport_->HasConnection() ? port_ : 0; }  // of the shard this connection is to
  bool InRoom() const { return inRoom_; }

  // --- rooms (the answer comes as joinedRoom or joinFailed)
  bool JoinRandomRoom(uint8_t maxPlayers);
  // A random room of options.maxPlayers, or a new one with these options when there is none, in one step.
  bool JoinRandomOrCreateRoom(const RoomOptions& options);
  bool CreateRoom(const std::string& name, const RoomOptions& options);  // empty name: the server names it
  bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options);
  bool JoinRoom(const std::string& name);
  // Takes the seat of the last room again (within its player lifetime), reconnecting first when needed.
  bool ReconnectAndRejoin();
  void LeaveRoom();
  bool SetRoomFlags(bool visible, bool open);

  // --- the local player and the room
  void SetNickname(const std::string& nickname);
  void SetPlayerProperties(const Properties& changes);
  bool SetRoomProperties(const Properties& changes);
  const std::string& RoomName() const { return room_.name; }
  const RoomOptions& CurrentRoomOptions() const { return room_.options; }
  int PlayerCount() const;  // active players in the room
  const std::map<int32_t, Player>& Players() const { return players_; }
  const Properties& RoomProperties() const;  // empty outside a room
  int32_t LocalActor() const { return inRoom_ ? room_.actor : 0; }
  int32_t MasterActor() const { return inRoom_ ? room_.master : 0; }
  bool IsMasterClient() const { return inRoom_ && room_.master == room_.actor; }

  // --- server clock: the server's milliseconds as this client estimates them
  uint32_t ServerTimeMs() const;
  int RoundTripMs() const { return roundTripMs_; }
  // Bytes this client has put on the wire since it was made (datagram payloads, transport headers included).
  uint32_t SentBytes() const;

  // --- object traffic. "All" (and a call to oneself or, on the master, to the master) runs at once here.
  bool SendRpc(int32_t viewId, const std::string& method, Target target, ValueList args, int32_t targetActor = 0);
  bool RaiseEvent(uint8_t code, ValueList content, Target receivers, bool reliable);
  // Allocates a view id of the local player, creates the object here at once and on the others.
  std::optional<int32_t> Instantiate(const std::string& templateName, Vec3f position, Quat rotation);
  bool Destroy(int32_t viewId);
  bool TransferOwnership(int32_t viewId, int32_t newOwner);  // takes effect when the server confirms it
  bool SendStream(std::vector<ViewState> views);
  // The owner of a live view (0 for a scene view or one that does not exist).
  int32_t OwnerOf(int32_t viewId) const;
  // Sends any message as it is, even over the size limit: for tests of the server's refusals.
  bool SendRaw(const Message& message, bool reliable = true);

 private:
  enum class State { Idle, Locating, Connecting, Handshake, Ready };
  bool Send(const Message& message, bool reliable = true, bool checked = true);
  bool Require(bool inRoom, const char* operation) const;
  bool RoomOperation(Message op);
  bool StartConnect();
  // Once the shards are known: to the home shard of the pending operation's room, else to one at random.
  bool ConnectToShard();
  bool ConnectTo(uint16_t port, bool placed);
  // Leaves this shard for the one at `port`, where the pending operation is sent with the hello.
  void MoveTo(uint16_t port);  // on the server at hostName_
  // The port of the shard that hosts the room `op` names, when it names one and the shards are known.
  std::optional<uint16_t> HomePort(const Message& op) const;
  void PollLocator();
  // The server has the player's nickname and properties, or will have them before anything sent from now on.
  bool Greeted() const { return state_ == State::Ready || (state_ == State::Handshake && pipelined_); }
  void OnConnected();
  void OnDisconnected(DisconnectCause cause);
  DisconnectCause CauseOf(uint32_t code) const;  // of a disconnect that the transport reports
  void OnPacket(const uint8_t* data, size_t size);
  void Ping();
  // In a closed room (a match) or one with another player (a match about to begin): pings at the match rate.
  bool InMatch() const { return inRoom_ && (!room_.options.open || PlayerCount() >= 2); }
  void ClearRoom();

  void Handle(const Welcome& m);
  void Handle(const Redirect& m);
  void Handle(const JoinFailed& m);
  void Handle(const Joined& m);
  void Handle(const PlayerEntered& m);
  void Handle(const PlayerLeft& m);
  void Handle(const MasterSwitched& m);
  void Handle(const PlayerUpdated& m);
  void Handle(const RoomUpdated& m);
  void Handle(const ClockPong& m);
  void Handle(const Refused& m);
  void Handle(const Rpc& m);
  void Handle(const Event& m);
  void Handle(const net::Instantiate& m);
  void Handle(const net::Destroy& m);
  void Handle(const Transfer& m);
  void Handle(const Stream& m);
  template <class M>
  void Handle(const M&) {}  // client-to-server kinds never come back

  LocalClock clock_;
  ClientSettings settings_;
  std::string localAddress_;
  std::string gameVersion_;
  std::string nickname_;
  Properties properties_;

  std::unique_ptr<Transport> transport_;
  State state_ = State::Idle;
  std::string hostName_;
  uint16_t basePort_ = 0;              // as given to Connect()
  std::vector<uint16_t> shardPorts_;   // of the server at hostName_:basePort_, once it told them
  std::minstd_rand random_{std::random_device{}()};
  uint16_t port_ = 0;                  // of this connection's shard
  uint32_t connectStartMs_ = 0;        // when the connection to it was begun (steady clock)
  bool redirected_ = false;      // this connection was made for the pending operation's room (Hello.placed)
  bool pipelined_ = false;       // and the operation went with the hello
  int redirects_ = 0;            // for the pending operation
  bool announced_ = false;       // connectedToMaster ran for this connection
  std::optional<Message> pendingOp_;  // a room operation not yet answered

  bool inRoom_ = false;
  Joined room_;  // name, options, actor, token, master, properties of the current (or last) room
  std::map<int32_t, Player> players_;
  std::map<int32_t, int32_t> viewOwners_;
  int32_t nextViewId_ = 1;

  uint32_t lastPingMs_ = 0;
  uint32_t clockOffsetMs_ = 0;  // server time minus local time, modulo 2^32
  int roundTripMs_ = 0;
};

}  // namespace net
