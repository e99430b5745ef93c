#pragma once
// Every message between a room client and the room server. Each struct lists its wire fields once (NET_FIELDS);
// the codec encodes and decodes them in that order. Messages that carry `sender` are relayed: a client fills in
// its own actor number, and the server refuses the message if it names anyone else, then stamps it.
#include <cstdint>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "net/protocol/value.h"

namespace net {

constexpr uint8_t kProtocolVersion = 1;
constexpr uint8_t kReliableChannel = 0;    // calls and room state, in order
constexpr uint8_t kUnreliableChannel = 1;  // placement events, streamed state
constexpr uint8_t kChannelCount = 2;
// The data of a disconnect the server sends: why it let the client go.
constexpr uint32_t kServerClosingCode = 1;  // the server shuts down
constexpr uint32_t kTooSlowCode = 2;        // the client did not take what was sent to it fast enough
constexpr uint32_t kNoHelloCode = 3;        // the client did not say hello in time
constexpr uint32_t kServerFullCode = 4;     // no shard has room for another client
constexpr uint32_t kTooMuchCode = 5;        // the client (or its address) sent more bytes than its share
constexpr uint32_t kSentOnCode = 6;         // redirected: its link to the shard it left is closed

#define NET_FIELDS(...)                                        \
  auto Tie() { return std::tie(__VA_ARGS__); }                 \
  auto Tie() const { return std::tie(__VA_ARGS__); }

// Who receives a call or an event. "All" runs at once on the sender and is relayed to the others.
enum class Target : uint8_t { All, Others, Master, Player, Last = Player };

enum class JoinError : uint8_t {
  NoSuchRoom = 1,
  RoomFull,
  RoomClosed,
  NoRandomRoom,
  NameTaken,       // create of a name that exists
  CannotRejoin,    // no inactive seat for this player, or its lifetime ran out
  TooManyRooms,
  BadRequest,      // not connected, already in a room, names out of bounds
  TooManyAttempts, // too many named joins missed lately: try again later
  Unavailable,     // the directory of the servers' rooms cannot be reached: try again later
  Last = Unavailable
};
const char* JoinErrorName(JoinError error);

enum class Refusal : uint8_t {
  Malformed,
  TooLarge,
  RateLimited,
  NotInRoom,
  SpoofedSender,
  NotOwner,
  NoSuchView,
  ViewIdTaken,
  NoSuchPlayer,
  TooManyProperties,
  TooManyViews,
  Last = TooManyViews
};
const char* RefusalName(Refusal refusal);

// Options of a created room, in the Box2D definition style: every field has its default.
struct RoomOptions {
  uint8_t maxPlayers = 0;        // 0: kMaxPlayersCap
  bool visible = true;           // found by random joins
  bool open = true;              // may be joined at all
  uint32_t emptyRoomTtlMs = 0;   // how long the room outlives its last active player
  uint32_t playerTtlMs = 0;      // how long a disconnected player keeps its seat for a rejoin
  NET_FIELDS(maxPlayers, visible, open, emptyRoomTtlMs, playerTtlMs)
};

struct PlayerInfo {
  int32_t actor = 0;
  std::string nickname;
  Properties properties;
  bool active = true;  // false: disconnected, its seat kept for a rejoin
  NET_FIELDS(actor, nickname, properties, active)
};

struct ViewInfo {
  int32_t viewId = 0;
  int32_t owner = 0;
  std::string templateName;
  Vec3f position;
  Quat rotation;
  NET_FIELDS(viewId, owner, templateName, position, rotation)
};

// One owned view's streamed values.
struct ViewState {
  int32_t viewId = 0;
  ValueList values;
  NET_FIELDS(viewId, values)
};

// --- client to server
struct Hello {
  std::string gameVersion;
  std::string nickname;
  bool placed = false;  // sent here for a room of this shard (redirected, or by the room's name): never moved on
  NET_FIELDS(gameVersion, nickname, placed)
};
struct JoinRandom {
  uint8_t maxPlayers = 0;  // 0: any
  NET_FIELDS(maxPlayers)
};
// A random join that creates its room, named by the server with these options, when it finds none: one step on
// the server, so that two players who search at once always meet. The join asks for options.maxPlayers; the room
// made is always visible and open.
struct JoinRandomOrCreate {
  RoomOptions options;
  NET_FIELDS(options)
};
struct CreateRoom {
  std::string name;  // empty: the server chooses one
  RoomOptions options;
  NET_FIELDS(name, options)
};
struct JoinOrCreate {
  std::string name;
  RoomOptions options;
  NET_FIELDS(name, options)
};
struct JoinRoom {
  std::string name;
  NET_FIELDS(name)
};
struct Rejoin {
  std::string name;
  int32_t actor = 0;
  uint64_t token = 0;
  NET_FIELDS(name, actor, token)
};
struct LeaveRoom {
  NET_FIELDS()
};
struct SetRoomFlags {
  bool visible = true;
  bool open = true;
  NET_FIELDS(visible, open)
};
struct SetPlayer {
  std::string nickname;
  Properties properties;  // merged into the player's
  NET_FIELDS(nickname, properties)
};
struct SetRoomProperties {
  Properties properties;
  NET_FIELDS(properties)
};
struct ClockPing {
  uint32_t clientTime = 0;
  NET_FIELDS(clientTime)
};

// --- relayed both ways
struct Rpc {
  int32_t sender = 0;
  int32_t viewId = 0;
  std::string method;
  Target target = Target::Others;
  int32_t targetActor = 0;  // Target::Player only
  ValueList args;
  NET_FIELDS(sender, viewId, method, target, targetActor, args)
};
struct Event {
  int32_t sender = 0;
  uint8_t code = 0;
  Target receivers = Target::Others;
  bool reliable = true;
  ValueList content;
  NET_FIELDS(sender, code, receivers, reliable, content)
};
struct Instantiate {
  int32_t sender = 0;
  ViewInfo view;
  NET_FIELDS(sender, view)
};
struct Destroy {
  int32_t sender = 0;
  int32_t viewId = 0;
  NET_FIELDS(sender, viewId)
};
// A request to hand a view on; the server confirms it to everyone in the room, the requester included.
struct Transfer {
  int32_t sender = 0;
  int32_t viewId = 0;
  int32_t newOwner = 0;
  NET_FIELDS(sender, viewId, newOwner)
};
struct Stream {
  int32_t sender = 0;
  std::vector<ViewState> views;
  NET_FIELDS(sender, views)
};

// --- server to client
struct Welcome {
  uint32_t serverTime = 0;
  NET_FIELDS(serverTime)
};
// The room asked for lives on another shard of this server, or on another server (host): reconnect to this port
// there and ask again.
struct Redirect {
  uint16_t port = 0;
  std::string host;  // empty: the server this client is connected to
  NET_FIELDS(port, host)
};
struct JoinFailed {
  JoinError error = JoinError::NoSuchRoom;
  NET_FIELDS(error)
};
// Followed by one Instantiate per live view of the room, in creation order, with its current owner.
struct Joined {
  std::string name;
  RoomOptions options;
  bool created = false;
  int32_t actor = 0;
  uint64_t token = 0;  // proves this seat on a rejoin
  int32_t master = 0;
  std::vector<PlayerInfo> players;  // everyone with a seat, this player included
  Properties properties;
  NET_FIELDS(name, options, created, actor, token, master, players, properties)
};
struct PlayerEntered {
  PlayerInfo player;
  NET_FIELDS(player)
};
struct PlayerLeft {
  int32_t actor = 0;
  bool inactive = false;  // seat kept for a rejoin
  NET_FIELDS(actor, inactive)
};
struct MasterSwitched {
  int32_t master = 0;
  NET_FIELDS(master)
};
struct PlayerUpdated {
  int32_t actor = 0;
  std::string nickname;
  Properties properties;  // the keys that changed
  NET_FIELDS(actor, nickname, properties)
};
struct RoomUpdated {
  bool visible = true;
  bool open = true;
  Properties properties;  // the keys that changed
  NET_FIELDS(visible, open, properties)
};
struct ClockPong {
  uint32_t clientTime = 0;
  uint32_t serverTime = 0;
  NET_FIELDS(clientTime, serverTime)
};
struct Refused {
  Refusal refusal = Refusal::Malformed;
  std::string detail;
  NET_FIELDS(refusal, detail)
};

// The alternative's index is the message kind on the wire; append only.
using Message = std::variant<Hello, JoinRandom, CreateRoom, JoinOrCreate, JoinRoom, Rejoin, LeaveRoom, SetRoomFlags,
                             SetPlayer, SetRoomProperties, ClockPing, Rpc, Event, Instantiate, Destroy, Transfer,
                             Stream, Welcome, Redirect, JoinFailed, Joined, PlayerEntered, PlayerLeft,
                             MasterSwitched, PlayerUpdated, RoomUpdated, ClockPong, Refused, JoinRandomOrCreate>;

}  // namespace net
