#pragma once
// Logging for the room service layers that must not depend on the engine. Lines go to stderr unless a sink is
// set (the client sets the engine's log; tests mute it). The sink may be called from server threads.
#include <functional>
#include <string>

namespace net {

enum class LogLevel { Info, Warn, Error };
using LogSink = std::function<void(LogLevel, const std::string&)>;

void SetLogSink(LogSink sink);  // empty: back to stderr
void SetLogLevel(LogLevel least);  // lines below it are dropped; Info (everything) at start
void LogLine(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace net
