#pragma once
// One connection to Redis over hiredis, every wait bounded: a connect or a round trip that takes longer than the
// time-out fails, the connection is closed, and the next call connects again. Used by one thread at a time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct redisContext;

namespace net {

struct RedisReply {
  enum class Type { Nil, Integer, Text, Array, Error };
  Type type = Type::Nil;
  long long integer = 0;
  std::string text;  // a string, a status or an error
  std::vector<RedisReply> items;
};

using RedisCommand = std::vector<std::string>;

class RedisLink {
 public:
  RedisLink(std::string host, uint16_t port, uint32_t timeoutMs);
  ~RedisLink();
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;

  // Connects unless connected; true when connected.
  bool Connect();
  bool Connected() const { return context_ != nullptr; }
  void Close();
  // Sends every command in one write and reads their replies in order; nullopt (and closed) when Redis cannot be
  // reached or does not answer in time. A command that Redis refuses gives an Error reply, not nullopt.
  std::optional<std::vector<RedisReply>> Pipeline(const std::vector<RedisCommand>& commands);
  std::optional<RedisReply> Call(const RedisCommand& command);

 private:
  const std::string host_;
  const uint16_t port_;
  const uint32_t timeoutMs_;
  redisContext* context_ = nullptr;
};

}  // namespace net
