#pragma once
// The debug log: every line goes to stderr (unless muted) and the last lines are kept for the headless report.
// Lines carry game time, never wall time, so a replayed run logs the same text.
#include <cstdarg>
#include <deque>
#include <string>

namespace engine {

class Log {
 public:
  static void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

  static const std::deque<std::string>& Lines();
  static void Clear();
  // Keeps stderr quiet (tests and benchmarks); lines are still recorded.
  static void SetEcho(bool echo);
  static constexpr size_t kKeptLines = 200;

 private:
  static void Write(const char* level, const char* fmt, va_list args);
};

}  // namespace engine
