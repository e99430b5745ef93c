/*
 * Formats a printf-style line into a fixed buffer and hands it to the sink or to stderr. The level
 * is an atomic, so dropped lines cost no lock.
 */
#include "net/protocol/net_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace net {
namespace {
std::mutex gMutex;
LogSink gSink;
std::atomic<LogLevel> gLeast{LogLevel::Info};
}  // namespace

void SetLogSink(LogSink sink) {
  std::lock_guard lock(gMutex);
  gSink = std::move(sink);
}

void SetLogLevel(LogLevel least) { gLeast = least; }

void LogLine(LogLevel level, const char* fmt, ...) {
  if (level < gLeast.load()) return;
  char buf[512];
  va_list args;
  va_start(args, fmt);
  // A longer line is cut to 511 characters.
  vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  // The sink runs under this lock, so it must not call LogLine or SetLogSink itself.
  std::lock_guard lock(gMutex);
  if (gSink) return gSink(level, buf);
  static const char* const kLevels[] = {"info", "warn", "error"};
  fprintf(stderr, "[rooms %s] %s\n", kLevels[static_cast<int>(level)], buf);
}

}  // namespace net
