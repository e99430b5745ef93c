#include "net/server/node_directory.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <utility>

#include "net/protocol/net_log.h"
#include "net/protocol/shard_map.h"
#include "net/server/directory_scripts.h"

namespace net {

using namespace directory_scripts;

namespace {
constexpr size_t kRenewBatch = 256;  // names renewed by one script call

uint64_t NowUs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

std::string WallMs() {
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
}

std::string NewNodeId() {
  std::random_device source;
  char id[17];
  std::snprintf(id, sizeof id, "%08x%08x", source(), source());
  return id;
}

// "p0,p1,..." into `ports`; false when one is no port.
bool ParsePorts(const std::string& text, std::vector<uint16_t>& ports) {
  std::istringstream list(text);
  for (std::string port; std::getline(list, port, ',');) {
    long p = std::strtol(port.c_str(), nullptr, 10);
    if (p < 1 || p > 65535) return false;
    ports.push_back(static_cast<uint16_t>(p));
  }
  return true;
}

std::string PortList(const std::vector<uint16_t>& ports) {
  std::string text;
  for (uint16_t p : ports) text += (text.empty() ? "" : ",") + std::to_string(p);
  return text;
}

// "host p0,p1,... clients capacity [w0,w1,...]": the WebSocket ports, one a shard, only from a node that has them.
std::optional<NodeRecord> ParseRecord(const std::string& id, const std::string& text) {
  std::istringstream in(text);
  NodeRecord r;
  std::string ports, wsPorts;
  if (!(in >> r.host >> ports >> r.clients >> r.capacity)) return std::nullopt;
  r.id = id;
  if (!ParsePorts(ports, r.ports) || r.ports.empty()) return std::nullopt;
  if (in >> wsPorts && (!ParsePorts(wsPorts, r.wsPorts) || r.wsPorts.size() != r.ports.size())) return std::nullopt;
  return r;
}

DirectoryAnswer Plain(uint64_t ticket, DirectoryAnswer::Kind kind) {
  DirectoryAnswer answer;
  answer.ticket = ticket;
  answer.kind = kind;
  return answer;
}

bool IsText(const RedisReply& r) { return r.type == RedisReply::Type::Text; }
}  // namespace

bool ParseDirectoryUrl(const std::string& url, DirectorySettings& settings) {
  const std::string scheme = "redis://";
  if (url.rfind(scheme, 0) != 0) return false;
  std::string rest = url.substr(scheme.size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  size_t colon = rest.rfind(':');
  std::string host = colon == std::string::npos ? rest : rest.substr(0, colon);
  long port = 6379;
  if (colon != std::string::npos) {
    char* end = nullptr;
    port = std::strtol(rest.c_str() + colon + 1, &end, 10);
    if (*end != '\0' || port < 1 || port > 65535) return false;
  }
  if (host.empty()) return false;
  settings.host = host;
  settings.port = static_cast<uint16_t>(port);
  return true;
}

NodeDirectory::NodeDirectory(DirectorySettings settings, int shards)
    : settings_(std::move(settings)),
      id_(NewNodeId()),
      link_(settings_.host, settings_.port, settings_.callTimeoutMs),
      answers_(static_cast<size_t>(shards)),
      hasAnswers_(new std::atomic<bool>[static_cast<size_t>(shards)]) {
  for (int i = 0; i < shards; ++i) hasAnswers_[i] = false;
}

NodeDirectory::~NodeDirectory() { Stop(); }

void NodeDirectory::Start(std::vector<uint16_t> ports, std::vector<uint16_t> wsPorts, size_t capacity,
                          std::function<size_t()> clients, std::function<void(int shard)> wake) {
  ports_ = std::move(ports);
  wsPorts_ = std::move(wsPorts);
  capacity_ = capacity;
  clients_ = std::move(clients);
  wake_ = std::move(wake);
  thread_ = std::thread([this] { Run(); });
}

void NodeDirectory::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  if (!thread_.joinable()) return;
  thread_.join();
  // Leaving on purpose: the names and rooms go now rather than when their time to live runs out.
  if (!link_.Connected()) return;
  std::vector<RedisCommand> leave{{"DEL", settings_.prefix + "node:" + id_}, {"SREM", settings_.prefix + "nodes", id_}};
  for (const std::string& key : names_) leave.push_back({"EVAL", kReleaseScript, "1", key, id_});
  for (auto& [member, listing] : listings_)
    for (const std::string& key : listing.keys) leave.push_back({"ZREM", key, member});
  link_.Pipeline(leave);
  LogLine(LogLevel::Info, "event=node_left node=%s", id_.c_str());
}

void NodeDirectory::Ask(DirectoryRequest request) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(request));
  }
  work_.notify_one();
}

std::vector<DirectoryAnswer> NodeDirectory::Answers(int shard) {
  if (!hasAnswers_[shard].load(std::memory_order_acquire)) return {};
  std::lock_guard lock(answersMutex_);
  hasAnswers_[shard].store(false, std::memory_order_relaxed);
  return std::exchange(answers_[shard], {});
}

void NodeDirectory::Release(const std::string& version, const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Release_{RoomKey(version, name)});
  }
  work_.notify_one();
}

void NodeDirectory::List(int shard, const std::string& version, uint8_t limit, const std::string& name, bool listed) {
  // Each room is found by joins that ask for its limit and by those that ask for any.
  Listing listing{id_ + " " + std::to_string(shard) + " " + name, {RandomKey(version, limit), RandomKey(version, 0)},
                  listed};
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(listing));
  }
  work_.notify_one();
}

std::optional<NodeRecord> NodeDirectory::LessLoaded(size_t ownClients) {
  std::lock_guard lock(nodesMutex_);
  NodeRecord* best = nullptr;
  double own = capacity_ ? static_cast<double>(ownClients) / static_cast<double>(capacity_) : 1;
  double bestLoad = own;
  for (NodeRecord& n : nodes_) {
    if (n.id == id_ || n.capacity == 0 || n.clients >= n.capacity) continue;
    double load = static_cast<double>(n.clients) / static_cast<double>(n.capacity);
    if (load < bestLoad) {
      best = &n;
      bestLoad = load;
    }
  }
  if (!best || (own - bestLoad) * static_cast<double>(capacity_) < static_cast<double>(settings_.loadMargin))
    return std::nullopt;
  ++best->clients;
  return *best;
}

std::vector<NodeRecord> NodeDirectory::Nodes() const {
  std::lock_guard lock(nodesMutex_);
  return nodes_;
}

std::string NodeDirectory::RoomKey(const std::string& version, const std::string& name) const {
  // The version's length first, so that no version and name run together into another pair.
  return settings_.prefix + "room:" + std::to_string(version.size()) + ":" + version + ":" + name;
}

std::string NodeDirectory::RandomKey(const std::string& version, uint8_t limit) const {
  return settings_.prefix + "random:" + std::to_string(version.size()) + ":" + version + ":" + std::to_string(limit);
}

std::string NodeDirectory::Record() const {
  std::string record = settings_.publicHost + " " + PortList(ports_) + " " + std::to_string(clients_()) + " " +
                       std::to_string(capacity_);
  return wsPorts_.empty() ? record : record + " " + PortList(wsPorts_);
}

void NodeDirectory::SetReachable(bool reachable, const char* why) {
  if (reachable_.exchange(reachable) == reachable) return;
  if (reachable)
    LogLine(LogLevel::Info, "event=directory_up node=%s redis=%s:%u", id_.c_str(), settings_.host.c_str(),
            settings_.port);
  else
    LogLine(LogLevel::Warn, "event=directory_down node=%s redis=%s:%u reason=%s", id_.c_str(), settings_.host.c_str(),
            settings_.port, why);
}

void NodeDirectory::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    uint64_t now = NowUs();
    // The next heartbeat, or while Redis is away the next attempt to reach it; waiting requests are tried again
    // (or given up at their deadline) every retryMs.
    uint64_t due = std::min<uint64_t>(link_.Connected() ? nextHeartbeatUs_ : nextRetryUs_, now + 1000000);
    if (!waiting_.empty()) due = std::min<uint64_t>(due, now + settings_.retryMs * 1000ull);
    if (queue_.empty() && due > now)
      work_.wait_for(lock, std::chrono::microseconds(due - now), [this] { return stop_ || !queue_.empty(); });
    if (stop_) break;
    std::deque<Item> items = std::exchange(queue_, {});
    lock.unlock();
    Work(items);
    lock.lock();
  }
}

void NodeDirectory::Work(std::deque<Item>& items) {
  std::vector<RedisCommand> releases, listings;
  for (Item& item : items) {
    if (auto* request = std::get_if<DirectoryRequest>(&item)) {
      waiting_.push_back({std::move(*request), NowUs()});
    } else if (auto* release = std::get_if<Release_>(&item)) {
      if (names_.erase(release->key)) releases.push_back({"EVAL", kReleaseScript, "1", release->key, id_});
    } else if (auto* listing = std::get_if<Listing>(&item)) {
      for (const std::string& key : listing->keys) {
        if (listing->listed)
          listings.push_back({"ZADD", key, WallMs(), listing->member});
        else
          listings.push_back({"ZREM", key, listing->member});
      }
      if (listing->listed)
        listings_[listing->member] = std::move(*listing);
      else
        listings_.erase(listing->member);
    }
  }
  uint64_t now = NowUs();
  if (!link_.Connected() && now >= nextRetryUs_) {
    if (link_.Connect()) {
      nextHeartbeatUs_ = 0;  // register at once, and list again what may have been lost on the way
      relist_ = true;
    } else {
      nextRetryUs_ = now + settings_.retryMs * 1000ull;
      SetReachable(false, "connect");
    }
  }
  // What changed while Redis was away is in names_ and listings_, and goes out with the next registration.
  if (link_.Connected()) {
    calls_[kRelease].fetch_add(releases.size(), std::memory_order_relaxed);
    calls_[kList].fetch_add(listings.size(), std::memory_order_relaxed);
    if (!releases.empty()) RoundTrip(releases);
    if (!listings.empty()) RoundTrip(listings);
  }
  if (link_.Connected() && NowUs() >= nextHeartbeatUs_) Heartbeat();
  Serve();
}

std::optional<std::vector<RedisReply>> NodeDirectory::RoundTrip(const std::vector<RedisCommand>& commands) {
  uint64_t start = NowUs();
  std::optional<std::vector<RedisReply>> replies = link_.Pipeline(commands);
  roundTrips_.Add(NowUs() - start);
  if (!replies) {
    failures_.fetch_add(1, std::memory_order_relaxed);
    nextRetryUs_ = NowUs() + settings_.retryMs * 1000ull;
    SetReachable(false, "timeout");
  }
  return replies;
}

void NodeDirectory::Heartbeat() {
  nextHeartbeatUs_ = NowUs() + settings_.heartbeatMs * 1000ull;
  const std::string nodeKey = settings_.prefix + "node:" + id_, nodesKey = settings_.prefix + "nodes";
  const std::string ttl = std::to_string(settings_.ttlMs);
  std::vector<RedisCommand> commands{{"SET", nodeKey, Record(), "PX", ttl, "GET"}, {"SADD", nodesKey, id_}};
  std::vector<std::string> batch;
  for (auto it = names_.begin(); it != names_.end();) {
    batch.push_back(*it++);
    if (batch.size() == kRenewBatch || it == names_.end()) {
      RedisCommand renew{"EVAL", kRenewScript, std::to_string(batch.size())};
      renew.insert(renew.end(), batch.begin(), batch.end());
      renew.push_back(id_);
      renew.push_back(ttl);
      commands.push_back(std::move(renew));
      batch.clear();
    }
  }
  commands.push_back({"SMEMBERS", nodesKey});
  calls_[kHeartbeat].fetch_add(commands.size(), std::memory_order_relaxed);
  std::optional<std::vector<RedisReply>> replies = RoundTrip(commands);
  if (!replies) return;
  SetReachable(true, "");
  const bool lapsed = replies->front().type == RedisReply::Type::Nil;
  // Redis started afresh, or this node was away longer than its time to live: the others may have to register
  // their names again too, so for a while a name not found may yet turn up, and a free one may not be free.
  if (lapsed && registered_)
    settledUs_ = NowUs() + (settings_.heartbeatMs + 2ull * settings_.retryMs) * 1000;
  registered_ = true;
  // What this node lists may have been dropped meanwhile.
  if ((lapsed || relist_) && !listings_.empty()) {
    std::vector<RedisCommand> listings;
    for (auto& [member, listing] : listings_)
      for (const std::string& key : listing.keys) listings.push_back({"ZADD", key, WallMs(), member});
    calls_[kList].fetch_add(listings.size(), std::memory_order_relaxed);
    if (!RoundTrip(listings)) return;
  }
  relist_ = false;
  for (size_t i = 2; i + 1 < replies->size(); ++i)
    for (const RedisReply& lost : (*replies)[i].items) {
      names_.erase(lost.text);
      conflicts_.fetch_add(1, std::memory_order_relaxed);
      LogLine(LogLevel::Warn, "event=directory_conflict node=%s key=%s", id_.c_str(), lost.text.c_str());
    }
  ReadNodes(replies->back());
}

void NodeDirectory::ReadNodes(const RedisReply& members) {
  if (members.items.empty()) return;
  RedisCommand get{"MGET"};
  for (const RedisReply& m : members.items) get.push_back(settings_.prefix + "node:" + m.text);
  calls_[kHeartbeat].fetch_add(1, std::memory_order_relaxed);
  std::optional<std::vector<RedisReply>> replies = RoundTrip({get});
  if (!replies || replies->front().items.size() != members.items.size()) return;
  const RedisReply* records = &replies->front();
  std::vector<NodeRecord> nodes;
  RedisCommand gone{"SREM", settings_.prefix + "nodes"};
  for (size_t i = 0; i < members.items.size(); ++i) {
    const std::string& id = members.items[i].text;
    std::optional<NodeRecord> record =
        IsText(records->items[i]) ? ParseRecord(id, records->items[i].text) : std::nullopt;
    if (record)
      nodes.push_back(std::move(*record));
    else if (records->items[i].type == RedisReply::Type::Nil)
      gone.push_back(id);
  }
  if (gone.size() > 2) RoundTrip({gone});
  std::lock_guard lock(nodesMutex_);
  nodes_ = std::move(nodes);
}

void NodeDirectory::Serve() {
  if (waiting_.empty()) return;
  const uint64_t now = NowUs();
  const bool settling = now < settledUs_;
  std::vector<RedisCommand> commands;
  std::vector<Waiting> asked;
  std::deque<Waiting> later;
  const std::string nodePrefix = settings_.prefix + "node:", ttl = std::to_string(settings_.ttlMs);
  for (Waiting& w : waiting_) {
    const DirectoryRequest& r = w.request;
    if (!link_.Connected()) {
      // A random join does not wait: its player may as well open a room on this node.
      if (r.ask == DirectoryAsk::TakeRandom)
        Answer(w, Plain(r.ticket, DirectoryAnswer::Kind::None));
      else if (now - w.askedUs >= settings_.waitMs * 1000ull)
        Answer(w, Plain(r.ticket, DirectoryAnswer::Kind::Unavailable));
      else
        later.push_back(std::move(w));
      continue;
    }
    // Until the nodes have registered again, a name that looks free may be held by one that has not yet.
    if (settling && r.ask == DirectoryAsk::Claim) {
      later.push_back(std::move(w));
      continue;
    }
    switch (r.ask) {
      case DirectoryAsk::Find:
        commands.push_back({"EVAL", kFindScript, "1", RoomKey(r.version, r.name), nodePrefix});
        break;
      case DirectoryAsk::Claim:
        commands.push_back({"EVAL", kClaimScript, "1", RoomKey(r.version, r.name), nodePrefix,
                            r.forNode.empty() ? id_ : r.forNode, ttl, id_});
        break;
      case DirectoryAsk::TakeRandom:
        commands.push_back({"EVAL", kTakeScript, "1", RandomKey(r.version, r.limit), nodePrefix, id_,
                            settings_.prefix + "taken:", std::to_string(settings_.claimMs)});
        break;
    }
    asked.push_back(std::move(w));
  }
  waiting_ = std::move(later);
  if (asked.empty()) return;
  for (const Waiting& w : asked) calls_[static_cast<size_t>(w.request.ask)].fetch_add(1, std::memory_order_relaxed);
  std::optional<std::vector<RedisReply>> replies = RoundTrip(commands);
  if (!replies) {
    for (Waiting& w : asked) waiting_.push_back(std::move(w));  // answered once Redis is back, or at their deadline
    return;
  }
  for (size_t i = 0; i < asked.size(); ++i) {
    DirectoryAnswer answer = Interpret(asked[i].request, (*replies)[i]);
    // Just after Redis came back, the node holding the name may not have registered it again yet.
    if (settling && answer.kind == DirectoryAnswer::Kind::None && asked[i].request.ask == DirectoryAsk::Find)
      waiting_.push_back(std::move(asked[i]));
    else
      Answer(asked[i], std::move(answer));
  }
}

DirectoryAnswer NodeDirectory::Interpret(const DirectoryRequest& request, const RedisReply& reply) const {
  DirectoryAnswer answer = Plain(request.ticket, DirectoryAnswer::Kind::None);
  if (reply.type == RedisReply::Type::Error) {
    LogLine(LogLevel::Error, "event=directory_error node=%s error=\"%s\"", id_.c_str(), reply.text.c_str());
    answer.kind = DirectoryAnswer::Kind::Unavailable;
    return answer;
  }
  if (reply.type != RedisReply::Type::Array || reply.items.size() < 2) return answer;
  const std::string& first = reply.items[0].text;
  if (request.ask == DirectoryAsk::Claim) {
    answer.reserved = reply.items.size() > 2 && reply.items[2].integer == 1;
    if (first == id_) {
      answer.kind = DirectoryAnswer::Kind::Here;
      return answer;
    }
  }
  std::string holder = request.ask == DirectoryAsk::TakeRandom ? first.substr(0, first.find(' ')) : first;
  std::optional<NodeRecord> record = ParseRecord(holder, reply.items[1].text);
  if (!record || holder == id_) return answer;
  // A waiting room on a node clearly fuller than this one is left to that node's own players: sending players
  // there would pile them onto it while this node has room for a new one.
  if (request.ask == DirectoryAsk::TakeRandom && record->capacity > 0 && capacity_ > 0) {
    double theirs = static_cast<double>(record->clients) / static_cast<double>(record->capacity);
    double ours = static_cast<double>(clients_()) / static_cast<double>(capacity_);
    if ((theirs - ours) * static_cast<double>(capacity_) >= static_cast<double>(settings_.loadMargin)) return answer;
  }
  size_t shard = 0;
  if (request.ask == DirectoryAsk::TakeRandom) {
    std::istringstream member(first);
    std::string node;
    member >> node >> shard;
    if (shard >= record->ports.size()) return answer;
  } else {
    shard = static_cast<size_t>(HomeShard(request.version, request.name, static_cast<int>(record->ports.size())));
  }
  answer.kind = DirectoryAnswer::Kind::Elsewhere;
  answer.host = record->host;
  answer.port = record->ports[shard];
  answer.wsPort = shard < record->wsPorts.size() ? record->wsPorts[shard] : 0;
  return answer;
}

void NodeDirectory::Answer(const Waiting& w, DirectoryAnswer answer) {
  const DirectoryRequest& r = w.request;
  if (answer.kind == DirectoryAnswer::Kind::Here) names_.insert(RoomKey(r.version, r.name));
  asks_.Add(NowUs() - w.askedUs);
  {
    std::lock_guard lock(answersMutex_);
    answers_[r.shard].push_back(std::move(answer));
    hasAnswers_[r.shard].store(true, std::memory_order_release);
  }
  wake_(r.shard);
}

void NodeDirectory::WriteMetrics(std::string& out) const {
  static const char* const kNames[kCalls] = {"find", "claim", "take_random", "release", "list", "heartbeat"};
  out += "# HELP carrom_directory_calls_total Redis commands sent by this node, by what they were for.\n"
         "# TYPE carrom_directory_calls_total counter\n";
  for (size_t i = 0; i < kCalls; ++i)
    out += "carrom_directory_calls_total{kind=\"" + std::string(kNames[i]) + "\"} " +
           std::to_string(calls_[i].load(std::memory_order_relaxed)) + "\n";
  out += "# HELP carrom_directory_failures_total Round trips to Redis that failed or timed out.\n"
         "# TYPE carrom_directory_failures_total counter\ncarrom_directory_failures_total " +
         std::to_string(failures_.load(std::memory_order_relaxed)) + "\n";
  out += "# HELP carrom_directory_conflicts_total Names this node held that another node had taken.\n"
         "# TYPE carrom_directory_conflicts_total counter\ncarrom_directory_conflicts_total " +
         std::to_string(conflicts_.load(std::memory_order_relaxed)) + "\n";
  out += "# HELP carrom_directory_up Whether Redis answered the last round trip.\n"
         "# TYPE carrom_directory_up gauge\ncarrom_directory_up " +
         std::to_string(Reachable() ? 1 : 0) + "\n";
  out += "# HELP carrom_directory_round_trip_seconds One pipelined round trip to Redis.\n"
         "# TYPE carrom_directory_round_trip_seconds histogram\n";
  roundTrips_.Write(out, "carrom_directory_round_trip_seconds");
  out += "# HELP carrom_directory_ask_seconds From a shard's question to its answer: what the directory adds to a "
         "join.\n# TYPE carrom_directory_ask_seconds histogram\n";
  asks_.Write(out, "carrom_directory_ask_seconds");
  std::lock_guard lock(nodesMutex_);
  out += "# HELP carrom_directory_nodes Nodes registered in the directory at the last heartbeat.\n"
         "# TYPE carrom_directory_nodes gauge\ncarrom_directory_nodes " +
         std::to_string(nodes_.size()) + "\n";
}

}  // namespace net
