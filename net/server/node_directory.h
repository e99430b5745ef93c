#pragma once
// What the room servers of many machines (nodes) share, in one Redis, so that any node can send a player to the
// room it asks for. Each room lives on one node; the directory holds:
// - every node's record (public address, shard ports, clients, capacity, the shards' WebSocket ports if any) under a
//   key with a time to live that its heartbeat renews: a node that dies leaves within that time, and so do the names
//   it holds;
// - the names of named rooms (private codes), each reserved by SET NX for one node only;
// - per game version and player limit, the random rooms waiting for players; a joiner on another node takes one
//   for itself for a moment, so that two joiners are not both sent to one seat.
// Only this object's thread talks to Redis, each round trip bounded by a time-out; shard threads hand it requests
// and collect its answers, and never wait for it. When Redis cannot be reached, the nodes keep their rooms, named
// joins wait (up to waitMs) and are tried again, random joins stay within the node, and once Redis is back every
// node registers its names and rooms again.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "net/server/latency_histogram.h"
#include "net/server/redis_link.h"

namespace net {

struct DirectorySettings {
  std::string host = "127.0.0.1";  // of Redis
  uint16_t port = 6379;
  std::string publicHost;  // where players reach this node's shards
  std::string prefix = "carrom:";
  uint32_t ttlMs = 3000;         // a node, and the names it holds, leave this long after its last heartbeat
  uint32_t heartbeatMs = 1000;
  uint32_t callTimeoutMs = 250;  // one round trip to Redis, or one attempt to connect
  uint32_t retryMs = 250;        // between attempts to reach Redis again
  uint32_t waitMs = 30000;       // how long a named join waits for an unreachable directory
  uint32_t claimMs = 2000;       // a random room handed to one joiner is handed to no other for this long
  size_t loadMargin = 16;        // clients fewer than here (at this node's capacity) that make another node host a new room
};

// "redis://HOST:PORT" (6379 when the port is left out) into settings.host and .port; false when it is not one.
bool ParseDirectoryUrl(const std::string& url, DirectorySettings& settings);

enum class DirectoryAsk : uint8_t { Find, Claim, TakeRandom };

struct DirectoryRequest {
  DirectoryAsk ask = DirectoryAsk::Find;
  int shard = 0;
  uint64_t ticket = 0;  // the shard's, handed back with the answer
  std::string version;
  std::string name;     // Find, Claim
  uint8_t limit = 0;    // TakeRandom
  std::string forNode;  // Claim: the node that is to hold the name; empty: this one
};

struct DirectoryAnswer {
  // Here: the name is this node's (Claim). Elsewhere: go to host:port. None: no such room, no random room.
  // Unavailable: Redis could not be reached in time.
  enum class Kind : uint8_t { Here, Elsewhere, None, Unavailable };
  uint64_t ticket = 0;
  Kind kind = Kind::None;
  bool reserved = false;  // Claim: the name was free and is now reserved for the node asked for
  std::string host;
  uint16_t port = 0;
  uint16_t wsPort = 0;  // the same shard's WebSocket port; 0: that node has none
};

struct NodeRecord {
  std::string id;
  std::string host;
  std::vector<uint16_t> ports;
  std::vector<uint16_t> wsPorts;  // empty: no WebSocket side
  size_t clients = 0;
  size_t capacity = 0;
};

class NodeDirectory {
 public:
  NodeDirectory(DirectorySettings settings, int shards);
  ~NodeDirectory();
  NodeDirectory(const NodeDirectory&) = delete;
  NodeDirectory& operator=(const NodeDirectory&) = delete;

  // Starts the thread that registers this node: its shards' ports (and WebSocket ports, or none), its capacity in
  // clients, a reading of its clients now, and what wakes a shard that has answers (both called from that thread).
  void Start(std::vector<uint16_t> ports, std::vector<uint16_t> wsPorts, size_t capacity,
             std::function<size_t()> clients,
             std::function<void(int shard)> wake);
  void Stop();
  const std::string& NodeId() const { return id_; }
  bool Reachable() const { return reachable_.load(std::memory_order_relaxed); }

  // --- from the shards' threads: none of these waits for Redis
  void Ask(DirectoryRequest request);
  // The answers for this shard since it last looked.
  std::vector<DirectoryAnswer> Answers(int shard);
  // The named room is gone from this node.
  void Release(const std::string& version, const std::string& name);
  // The random room may now (or may no longer) be found by joiners on other nodes.
  void List(int shard, const std::string& version, uint8_t limit, const std::string& name, bool listed);
  // A node that should host a new room rather than this one, being clearly less loaded; counted one client fuller
  // at once, so that a burst of new rooms does not all go to one node before its next heartbeat.
  std::optional<NodeRecord> LessLoaded(size_t ownClients);

  // --- figures
  std::vector<NodeRecord> Nodes() const;  // as of the last heartbeat
  void WriteMetrics(std::string& out) const;

 private:
  struct Release_ {
    std::string key;
  };
  struct Listing {
    std::string member;
    std::vector<std::string> keys;
    bool listed = false;
  };
  struct Waiting {
    DirectoryRequest request;
    uint64_t askedUs = 0;
  };
  using Item = std::variant<DirectoryRequest, Release_, Listing>;
  enum Call : size_t { kFind, kClaim, kTakeRandom, kRelease, kList, kHeartbeat, kCalls };

  void Run();
  void Work(std::deque<Item>& items);
  void Serve();  // the waiting requests that can be answered now
  void Heartbeat();
  void ReadNodes(const RedisReply& members);
  // One pipelined round trip, timed; on failure the link is closed and tried again after retryMs.
  std::optional<std::vector<RedisReply>> RoundTrip(const std::vector<RedisCommand>& commands);
  void Answer(const Waiting& w, DirectoryAnswer answer);
  // The answer a Find, Claim or TakeRandom script gave.
  DirectoryAnswer Interpret(const DirectoryRequest& request, const RedisReply& reply) const;
  std::string Record() const;
  std::string RoomKey(const std::string& version, const std::string& name) const;
  std::string RandomKey(const std::string& version, uint8_t limit) const;
  void SetReachable(bool reachable, const char* why);

  const DirectorySettings settings_;
  const std::string id_;
  std::vector<uint16_t> ports_;
  std::vector<uint16_t> wsPorts_;
  size_t capacity_ = 0;
  std::function<size_t()> clients_;
  std::function<void(int)> wake_;
  RedisLink link_;

  std::mutex mutex_;  // guards queue_ and stop_
  std::condition_variable work_;
  std::deque<Item> queue_;
  bool stop_ = false;
  std::thread thread_;

  // The directory thread's own: what this node holds, to renew and to register again.
  std::set<std::string> names_;
  std::map<std::string, Listing> listings_;  // by member
  std::deque<Waiting> waiting_;
  uint64_t nextRetryUs_ = 0;
  uint64_t nextHeartbeatUs_ = 0;
  uint64_t settledUs_ = 0;  // until then, a name not found may be one a node has yet to register again
  bool registered_ = false;  // once: a lapsed record after that means Redis lost the nodes' registrations
  bool relist_ = false;      // connected again: list the random rooms again

  mutable std::mutex answersMutex_;
  std::vector<std::vector<DirectoryAnswer>> answers_;  // per shard
  std::unique_ptr<std::atomic<bool>[]> hasAnswers_;

  mutable std::mutex nodesMutex_;
  std::vector<NodeRecord> nodes_;

  std::atomic<bool> reachable_{false};
  std::array<std::atomic<uint64_t>, kCalls> calls_{};
  std::atomic<uint64_t> failures_{0};
  std::atomic<uint64_t> conflicts_{0};
  LatencyHistogram roundTrips_;
  LatencyHistogram asks_;  // from a shard's request to its answer
};

}  // namespace net
