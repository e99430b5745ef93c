#pragma once
// How a client finds its way among the shards of one room server without costing any shard a connection:
// - where a named room lives follows from its version and name alone, by a hash fixed here, so the client and every
//   shard agree on it whatever their build;
// - any shard's port answers a locate query, one plain datagram outside ENet's protocol, with the ports of all the
//   shards in order, each as its distance from the port that was asked: a client that reaches the server through
//   a port mapping (or a relay) reaches the shards at the same distances from the port it knows. The query is at least as long as any answer, so a forged source address
//   never turns the server into an amplifier. A server that predates it ignores the datagram (its first two bytes
//   name no ENet peer), and the client falls back to the port it was given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace net {

constexpr size_t kMaxShards = 64;
constexpr size_t kLocateQueryBytes = 6 + 1 + 2 * kMaxShards;

// The shard of `shards` that hosts the room of this version and name, whether it exists or not.
int HomeShard(const std::string& version, const std::string& name, int shards);

std::vector<uint8_t> LocateQuery();
bool IsLocateQuery(const uint8_t* data, size_t size);
// The answer of the shard on port `asked` with the shards' `ports` (at most kMaxShards of them).
std::vector<uint8_t> LocateAnswer(const std::vector<uint16_t>& ports, uint16_t asked);
// The ports of a well-formed answer to a query sent to `asked`; nullopt for anything else.
std::optional<std::vector<uint16_t>> ReadLocateAnswer(const uint8_t* data, size_t size, uint16_t asked);

}  // namespace net
