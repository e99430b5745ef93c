/*
 * Formats each message into one line stamped with the current runtime's time, echoes it to stderr
 * if wanted and appends it to a bounded buffer, dropping the oldest lines beyond the limit.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/runtime.h"

namespace engine {
namespace {
// A function-local static is built on first use, so logging also works during the start-up of
// other globals.
std::deque<std::string>& Buffer() {
  static std::deque<std::string> lines;
  return lines;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
}  // namespace

void Log::Write(const char* level, const char* fmt, va_list args) {
  // Longer messages are cut to 1023 characters; the larger line buffer leaves room for the time
  // and level.
  char body[1024];
  vsnprintf(body, sizeof body, fmt, args);
  char line[1100];
  Runtime* rt = Runtime::Current();
  // Without a current runtime the stamp is 0.000.
  snprintf(line, sizeof line, "[%.3f] %s %s", rt ? rt->Time() : 0.0, level, body);
  if (Echo()) fprintf(stderr, "%s\n", line);
  auto& lines = Buffer();
  lines.emplace_back(line);
  while (lines.size() > kKeptLines) lines.pop_front();
}

#define CARROM_LOG_LEVEL(Name, Tag)      \
  void Log::Name(const char* fmt, ...) { \
    va_list args;                        \
    va_start(args, fmt);                 \
    Write(Tag, fmt, args);               \
    va_end(args);                        \
  }
CARROM_LOG_LEVEL(Info, "info")
CARROM_LOG_LEVEL(Warn, "warn")
CARROM_LOG_LEVEL(Error, "error")
#undef CARROM_LOG_LEVEL

const std::deque<std::string>& Log::Lines() { return Buffer(); }
void Log::Clear() { Buffer().clear(); }
void Log::SetEcho(bool echo) { Echo() = echo; }

}  // namespace engine
