#include "net/server/redis_link.h"

#include <hiredis/hiredis.h>

namespace net {

namespace {
timeval Timeval(uint32_t ms) { return {static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000) * 1000}; }

RedisReply Convert(const redisReply& r) {
  RedisReply out;
  switch (r.type) {
    case REDIS_REPLY_INTEGER:
      out.type = RedisReply::Type::Integer;
      out.integer = r.integer;
      break;
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
      out.type = RedisReply::Type::Text;
      out.text.assign(r.str, r.len);
      break;
    case REDIS_REPLY_ERROR:
      out.type = RedisReply::Type::Error;
      out.text.assign(r.str, r.len);
      break;
    case REDIS_REPLY_ARRAY:
      out.type = RedisReply::Type::Array;
      for (size_t i = 0; i < r.elements; ++i) out.items.push_back(Convert(*r.element[i]));
      break;
    default:
      break;
  }
  return out;
}
}  // namespace

RedisLink::RedisLink(std::string host, uint16_t port, uint32_t timeoutMs)
    : host_(std::move(host)), port_(port), timeoutMs_(timeoutMs) {}

RedisLink::~RedisLink() { Close(); }

bool RedisLink::Connect() {
  if (context_) return true;
  redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, Timeval(timeoutMs_));
  if (!c || c->err || redisSetTimeout(c, Timeval(timeoutMs_)) != REDIS_OK) {
    if (c) redisFree(c);
    return false;
  }
  context_ = c;
  return true;
}

void RedisLink::Close() {
  if (context_) redisFree(context_);
  context_ = nullptr;
}

std::optional<std::vector<RedisReply>> RedisLink::Pipeline(const std::vector<RedisCommand>& commands) {
  if (!Connect()) return std::nullopt;
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  for (const RedisCommand& command : commands) {
    argv.clear();
    lengths.clear();
    for (const std::string& arg : command) {
      argv.push_back(arg.data());
      lengths.push_back(arg.size());
    }
    if (redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()) != REDIS_OK) {
      Close();
      return std::nullopt;
    }
  }
  std::vector<RedisReply> replies;
  for (size_t i = 0; i < commands.size(); ++i) {
    void* raw = nullptr;
    if (redisGetReply(context_, &raw) != REDIS_OK || !raw) {
      Close();  // a late reply would answer the wrong command: this connection is done
      return std::nullopt;
    }
    replies.push_back(Convert(*static_cast<redisReply*>(raw)));
    freeReplyObject(raw);
  }
  return replies;
}

std::optional<RedisReply> RedisLink::Call(const RedisCommand& command) {
  std::optional<std::vector<RedisReply>> replies = Pipeline({command});
  if (!replies) return std::nullopt;
  return std::move(replies->front());
}

}  // namespace net
