#include "engine/harness/input_recorder.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/harness/script.h"

namespace engine {
namespace {

// Times in the shortest text that reads back as the same double, so a replayed frame matches exactly.
std::string Time(double t) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, t);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

// Nine significant digits read back (through a double) as the same float.
std::string Float(float v) {
  char buffer[32];
  snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

std::string Point(Vec2 p) { return "screen " + Float(p.x) + " " + Float(p.y); }

}  // namespace

InputRecorder::InputRecorder(std::ostream& out, const std::string& header, double startTime)
    : out_(out), frameStart_(startTime) {
  std::istringstream lines(header);
  for (std::string line; std::getline(lines, line);) out_ << "# " << line << '\n';
}

void InputRecorder::Record(Runtime& rt, const InputFrame& frame) {
  if (rt.UnscaledDeltaTime() != length_) {
    length_ = rt.UnscaledDeltaTime();
    out_ << "at " << Time(frameStart_) << " dt " << Float(length_) << '\n';
  }
  frameStart_ = rt.UnscaledTime();
  const std::string at = "at " + Time(rt.UnscaledTime()) + " ";
  for (const PointerEvent& e : frame.pointer) {
    if (e.kind == PointerEvent::Release) {
      if (!(e.screen == last_)) out_ << at << "move " << Point(e.screen) << '\n';
      out_ << at << "release\n";
    } else {
      out_ << at << (e.kind == PointerEvent::Press ? "press " : "move ") << Point(e.screen) << '\n';
    }
    last_ = e.screen;
  }
  if (frame.back) out_ << at << "key back\n";
  if (!frame.text.empty()) out_ << at << "type " << QuoteScriptText(frame.text) << '\n';
  if (frame.quit) out_ << at << "quit\n";
  ended_ = frame.quit;
  out_.flush();  // a run that is killed keeps what it recorded
}

void InputRecorder::Finish(Runtime& rt) {
  if (!ended_ && rt.Frame() > 0) out_ << "at " << Time(rt.UnscaledTime()) << " quit\n";
  ended_ = true;
  out_.flush();
}

}  // namespace engine
