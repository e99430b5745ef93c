#pragma once
// The Lua scripts the node directory runs in Redis, each one atomic there: what must be decided against what
// other nodes do at the same moment (reserving a name, taking a waiting room) is decided in one step.

namespace net::directory_scripts {

// Renews the names this node holds, registers again those Redis lost, and gives back those another node took.
inline constexpr const char* kRenewScript = R"(
local lost = {}
for _, k in ipairs(KEYS) do
  local v = redis.call('GET', k)
  if not v then redis.call('SET', k, ARGV[1], 'PX', ARGV[2])
  elseif v == ARGV[1] then redis.call('PEXPIRE', k, ARGV[2])
  else lost[#lost + 1] = k end
end
return lost)";

// The holder of a name and its record, unless the name is free (no key, or a node that is gone holds it): then it
// is reserved for ARGV[2]. Answers {holder, record, reserved}.
inline constexpr const char* kClaimScript = R"(
local v = redis.call('GET', KEYS[1])
if v then
  local rec = redis.call('GET', ARGV[1] .. v)
  if rec or v == ARGV[4] then return {v, rec or '', 0} end
end
redis.call('SET', KEYS[1], ARGV[2], 'PX', ARGV[3])
return {ARGV[2], redis.call('GET', ARGV[1] .. ARGV[2]) or '', 1})";

// The holder of a name and its record, while that node lives.
inline constexpr const char* kFindScript = R"(
local v = redis.call('GET', KEYS[1])
if not v then return false end
local rec = redis.call('GET', ARGV[1] .. v)
if not rec then return false end
return {v, rec})";

// The oldest waiting random room of another living node that nobody has taken lately, taken for a moment; rooms of
// nodes that are gone are dropped on the way. Answers {member, record}.
inline constexpr const char* kTakeScript = R"(
for _, m in ipairs(redis.call('ZRANGE', KEYS[1], 0, 31)) do
  local node = string.match(m, '^(%S+)')
  local rec = redis.call('GET', ARGV[1] .. node)
  if not rec then redis.call('ZREM', KEYS[1], m)
  elseif node ~= ARGV[2] and redis.call('SET', ARGV[3] .. m, '1', 'PX', ARGV[4], 'NX') then return {m, rec} end
end
return false)";

inline constexpr const char* kReleaseScript = R"(
if redis.call('GET', KEYS[1]) == ARGV[1] then return redis.call('DEL', KEYS[1]) end
return 0)";

}  // namespace net::directory_scripts
