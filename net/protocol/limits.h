#pragma once
// Limits that the server enforces on every client and the client library respects. A message past a limit is
// refused as a whole with a Refused answer naming the limit; nothing of it takes effect. One past
// kMaxMessageBytes is refused by the transport before it is even reassembled, with no answer.
#include <cstddef>
#include <cstdint>

namespace net {

constexpr size_t kMaxMessageBytes = 4096;      // one encoded message from a client
// One message from the server: a full room's Joined may be larger than any client's message.
constexpr size_t kMaxServerMessageBytes = 32768;
constexpr size_t kMaxNameBytes = 64;           // room, method, template names, nicknames, game versions
constexpr size_t kMaxStringBytes = 1024;       // a string value
constexpr size_t kMaxListItems = 64;           // arguments, array items, property sets, views in one stream
constexpr int kMaxValueDepth = 4;              // arrays inside arrays
constexpr size_t kMaxProperties = 32;          // per player and per room
constexpr size_t kMaxPropertyBytes = 1024;     // the encoded properties of one player or one room
constexpr uint8_t kMaxPlayersCap = 16;         // a room's player limit (0 asks for this cap)
constexpr size_t kMaxRoomsPerShard = 20000;
// Welcomed clients a shard takes: a shard's cost per message no longer grows with its slots, and seven shards (the
// default of a machine of 14 or more cores) then hold 21,504 players. ENet gives a host at most 4,095 slots, the
// handshake slots (ShardLimits) included.
constexpr size_t kMaxClientsPerShard = 3072;
constexpr uint32_t kMaxRoomTtlMs = 120000;     // the longest empty-room and player lifetime a room may ask for
constexpr double kMessagesPerSecond = 240;     // sustained rate per client
constexpr double kMessageBurst = 480;          // messages a client may send at once
// View ids: actor a owns [a * kViewIdsPerActor + 1, (a + 1) * kViewIdsPerActor). Ids below kViewIdsPerActor
// belong to objects placed in a scene on every device, which no player creates.
constexpr int32_t kViewIdsPerActor = 1000;
constexpr int32_t kMaxViewsPerRoom = 256;
// A client's clock pings: this often in general, and more often in a room with another player or a closed one (a
// match, or one about to begin), where they also tell the server that the device is alive.
constexpr uint32_t kPingIntervalMs = 2000;
constexpr uint32_t kMatchPingIntervalMs = 250;

}  // namespace net
