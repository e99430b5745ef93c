#pragma once
// Harness scripts: one command a line, "at T VERB ARGS...", '#' starts a comment; a word in double quotes may hold
// spaces and '#'. Verbs are registered by the subsystems that understand them (pointer, keys, typing, frame
// lengths and objects here; clicks and screenshots by the UI and renderer). Parsing checks every line before the run
// starts.
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/system.h"

namespace engine {

struct ScriptAction {
  std::function<void(Runtime&)> run;
  bool atFrameEnd = false;  // runs after the frame has been simulated and drawn (reports, screenshots)
  std::optional<float> frameLength = std::nullopt;  // a `dt` command: frames from its time on last this long (run is empty)
};

// Parses a verb's arguments; on failure returns nullopt with error set to what was wrong.
using VerbParser = std::function<std::optional<ScriptAction>(const std::vector<std::string>& args, double time,
                                                             std::string& error)>;

class ScriptVerbs {
 public:
  static void Register(const std::string& verb, VerbParser parser);
  static const VerbParser* Find(const std::string& verb);
  static void RegisterBuiltins();  // press, move, release, drag, key, type, quit, dt, place, report
  static std::vector<std::string> Names();
};

struct ScriptCommand {
  double time;
  int line;
  ScriptAction action;
};

// nullopt with error "line N: ..." on the first line that does not parse.
std::optional<std::vector<ScriptCommand>> ParseScript(std::istream& in, std::string& error);

// Runs the commands of a parsed script at their times: a command at T runs in the first frame whose game time
// has reached T. `dt` commands are kept apart: they set the length of the frames that begin at or after their time.
class ScriptRunner : public System {
 public:
  explicit ScriptRunner(Runtime&) {}
  int Order() const override { return -200; }
  void SetCommands(std::vector<ScriptCommand> commands);
  double LastTime() const;
  // The length of the frame that begins at game time frameStart: the last `dt` due by then, else fallback.
  float FrameLength(double frameStart, float fallback) const;
  void BeginFrame(Runtime& rt) override;
  void EndFrame(Runtime& rt) override;

 private:
  void RunDue(Runtime& rt, bool frameEnd);
  std::vector<ScriptCommand> commands_;
  std::vector<bool> done_;
  std::vector<std::pair<double, float>> frameLengths_;  // (from time, length), in time order
};

// Parses "X Y" or "screen X Y" starting at args[i]; advances i.
struct ScriptPoint;
std::optional<ScriptPoint> ParsePoint(const std::vector<std::string>& args, size_t& i, std::string& error);
std::optional<double> ParseNumber(const std::string& text);

// The TEXT of `type` and `click`: one quoted word (escapes \" \\ and \b for backspace), or the words joined by
// single spaces. QuoteScriptText writes any text as the quoted word.
std::optional<std::string> ScriptText(const std::vector<std::string>& args, std::string& error);
std::string QuoteScriptText(const std::string& text);

}  // namespace engine
