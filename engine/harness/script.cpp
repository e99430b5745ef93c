/*
 * Reads an input script into timed commands and runs them frame by frame. ParseScript splits each
 * line into words and hands the arguments to the parser registered for the verb, which checks them
 * at once and returns an action to run later. ScriptRunner keeps the sorted commands, runs those
 * due in BeginFrame or EndFrame, and holds the frame lengths apart for FrameLength. Pointer, key
 * and text actions do not touch the game themselves: they queue events on the runtime's
 * ScriptedInput. Verbs have to be registered before a script is parsed, as an unknown one fails
 * the whole script.
 */
#include "engine/harness/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/harness/report.h"
#include "engine/harness/scripted_input.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

std::map<std::string, VerbParser>& Verbs() {
  static std::map<std::string, VerbParser> verbs;
  return verbs;
}

// Null when the runtime's input comes from another kind of source; the input verbs then do
// nothing.
ScriptedInput* ScriptInput(Runtime& rt) { return dynamic_cast<ScriptedInput*>(rt.Service<Input>().source()); }

std::optional<ScriptAction> PointerVerb(PointerEvent::Kind kind, const std::vector<std::string>& args,
                                        std::string& error) {
  size_t i = 0;
  auto p = ParsePoint(args, i, error);
  if (!p) return std::nullopt;
  if (i != args.size()) {
    error = "unexpected '" + args[i] + "'";
    return std::nullopt;
  }
  ScriptPoint at = *p;
  return ScriptAction{[kind, at](Runtime& rt) {
    if (auto* in = ScriptInput(rt)) in->Queue(kind, at);
  }};
}

// Takes '#12' as an id and other text as an object's name. A name has to be unique among live
// objects: a second match logs an error and gives null instead of picking one.
Object* ResolveReference(Runtime& rt, const std::string& ref) {
  if (!ref.empty() && ref[0] == '#') {
    auto id = ParseNumber(ref.substr(1));
    return id ? rt.FindById(static_cast<int>(*id)) : nullptr;
  }
  Object* found = nullptr;
  for (Object* o : rt.Objects()) {
    if (o->IsDestroyed() || o->name != ref) continue;
    if (found) {
      Log::Error("script: more than one object is named '%s'; use #id", ref.c_str());
      return nullptr;
    }
    found = o;
  }
  return found;
}

std::optional<ScriptAction> NoArguments(const std::string& verb, const std::vector<std::string>& args,
                                        std::function<void(ScriptedInput&)> queue, std::string& error) {
  if (!args.empty()) {
    error = verb + " takes no arguments";
    return std::nullopt;
  }
  return ScriptAction{[queue](Runtime& rt) {
    if (auto* in = ScriptInput(rt)) queue(*in);
  }};
}

// Splits a line into words. A word opening with '"' runs to its closing quote and is kept whole, quotes and
// escapes included, for its verb to decode. '#' starts a comment, except "#<id>" where an object reference may
// stand (after "at T VERB").
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  for (size_t i = 0; i < line.size();) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    if (line[i] == '"') {
      // An escape skips the character after it, so an escaped quote does not end the word. A
      // backslash at the end of the line carries end past the size, which is why the test below
      // uses >=.
      for (end = i + 1; end < line.size() && line[end] != '"'; ++end)
        if (line[end] == '\\') ++end;
      if (end >= line.size()) {
        error = "unclosed quote";
        return false;
      }
      ++end;
    } else {
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    }
    std::string w = line.substr(i, end - i);
    // In 'at 2 place #12 0 1' three words stand before '#12', so it is an id; at the start of a
    // line '#12' begins a comment.
    bool reference = w.size() > 1 && w[0] == '#' && words.size() >= 3 &&
                     std::all_of(w.begin() + 1, w.end(), [](char c) { return std::isdigit(c); });
    if (w[0] == '#' && !reference) break;
    words.push_back(std::move(w));
    i = end;
  }
  return true;
}

}  // namespace

// Words without quotes are joined by single spaces, so runs of spaces shrink to one; quoted text
// keeps them. It relies on SplitWords having kept a quoted word whole with its closing quote, and
// on args holding no empty word.
std::optional<std::string> ScriptText(const std::vector<std::string>& args, std::string& error) {
  if (args.empty()) {
    error = "expected TEXT";
    return std::nullopt;
  }
  const std::string& first = args[0];
  if (first[0] != '"') {
    std::string s;
    for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
  }
  if (args.size() != 1) {
    error = "unexpected '" + args[1] + "' after the quoted text";
    return std::nullopt;
  }
  std::string text;
  for (size_t i = 1; i + 1 < first.size(); ++i) {
    char c = first[i];
    if (c == '\\') {
      char e = first[++i];
      if (e != '"' && e != '\\' && e != 'b') {
        error = std::string("unknown escape '\\") + e + "'";
        return std::nullopt;
      }
      c = e == 'b' ? '\b' : e;
    }
    text += c;
  }
  return text;
}

std::string QuoteScriptText(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      quoted += {'\\', c};
    else if (c == '\b')
      quoted += "\\b";
    else
      quoted += c;
  }
  return quoted + '"';
}

// The whole text must be one finite number: '1.5x' leaves a character over, ' 1' and '+1' are not
// taken by from_chars, and 'inf' and 'nan', which it does take, fail isfinite. Callers can
// therefore compare the result without a NaN check.
std::optional<double> ParseNumber(const std::string& text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Reads at i and moves i past the point, so that calls can follow one another: from 'screen 10 20
// 3 4' the first leaves i at 3 and the second reads 3 4 without the screen mark.
std::optional<ScriptPoint> ParsePoint(const std::vector<std::string>& args, size_t& i, std::string& error) {
  ScriptPoint p;
  if (i < args.size() && args[i] == "screen") {
    p.screen = true;
    ++i;
  }
  if (i + 2 > args.size()) {
    error = "expected X Y";
    return std::nullopt;
  }
  auto x = ParseNumber(args[i]), y = ParseNumber(args[i + 1]);
  if (!x || !y) {
    error = "expected numbers for X Y, got '" + args[i] + " " + args[i + 1] + "'";
    return std::nullopt;
  }
  i += 2;
  p.value = {static_cast<float>(*x), static_cast<float>(*y)};
  return p;
}

void ScriptVerbs::Register(const std::string& verb, VerbParser parser) { Verbs()[verb] = std::move(parser); }

std::vector<std::string> ScriptVerbs::Names() {
  std::vector<std::string> names;
  for (auto& [verb, parser] : Verbs()) names.push_back(verb);
  return names;
}

const VerbParser* ScriptVerbs::Find(const std::string& verb) {
  auto it = Verbs().find(verb);
  return it == Verbs().end() ? nullptr : &it->second;
}

void ScriptVerbs::RegisterBuiltins() {
  Register("press", [](auto& args, double, std::string& error) { return PointerVerb(PointerEvent::Press, args, error); });
  Register("move", [](auto& args, double, std::string& error) { return PointerVerb(PointerEvent::Move, args, error); });
  Register("release", [](auto& args, double, std::string& error) {
    return NoArguments("release", args, [](ScriptedInput& in) { in.QueueRelease(); }, error);
  });
  Register("quit", [](auto& args, double, std::string& error) {
    return NoArguments("quit", args, [](ScriptedInput& in) { in.QueueQuit(); }, error);
  });
  Register("dt", [](auto& args, double, std::string& error) -> std::optional<ScriptAction> {
    auto d = args.size() == 1 ? ParseNumber(args[0]) : std::nullopt;
    if (!d || *d <= 0 || *d > 0.25) {
      error = "dt needs one frame length S, above 0 and at most 0.25";
      return std::nullopt;
    }
    // Has no function to run: SetCommands takes it out by its frame length before RunDue could
    // call it.
    return ScriptAction{{}, false, static_cast<float>(*d)};
  });
  Register("drag", [](auto& args, double time, std::string& error) -> std::optional<ScriptAction> {
    size_t i = 0;
    auto from = ParsePoint(args, i, error);
    if (!from) return std::nullopt;
    auto to = ParsePoint(args, i, error);
    if (!to) return std::nullopt;
    auto d = i + 1 == args.size() ? ParseNumber(args[i]) : std::nullopt;
    if (!d || *d < 0) {
      error = "drag needs X1 Y1 X2 Y2 and a duration D >= 0";
      return std::nullopt;
    }
    ScriptPoint a = *from, b = *to;
    double duration = *d;
    return ScriptAction{[a, b, time, duration](Runtime& rt) {
      // The drag is given the later of T and the current time as its start: with T = 1 and a frame
      // at 1.01 that is 1.01, with the duration unchanged.
      if (auto* in = ScriptInput(rt)) in->StartDrag(a, b, std::max(time, rt.UnscaledTime()), duration);
    }};
  });
  Register("key", [](auto& args, double, std::string& error) -> std::optional<ScriptAction> {
    if (args.size() != 1 || args[0] != "back") {
      error = "key takes one name: back";
      return std::nullopt;
    }
    return ScriptAction{[](Runtime& rt) {
      if (auto* in = ScriptInput(rt)) in->QueueBack();
    }};
  });
  Register("type", [](auto& args, double, std::string& error) -> std::optional<ScriptAction> {
    auto text = ScriptText(args, error);
    if (!text) return std::nullopt;
    return ScriptAction{[typed = *text](Runtime& rt) {
      if (auto* in = ScriptInput(rt)) in->QueueText(typed);
    }};
  });
  Register("place", [](auto& args, double, std::string& error) -> std::optional<ScriptAction> {
    if (args.empty()) {
      error = "place needs REF X Y";
      return std::nullopt;
    }
    size_t i = 1;
    auto p = ParsePoint(args, i, error);
    if (!p) return std::nullopt;
    if (i != args.size()) {
      error = "unexpected '" + args[i] + "'";
      return std::nullopt;
    }
    std::string ref = args[0];
    ScriptPoint at = *p;
    return ScriptAction{[ref, at](Runtime& rt) {
      Object* o = ResolveReference(rt, ref);
      if (!o) {
        Log::Error("script: place: no object '%s'", ref.c_str());
        return;
      }
      // A screen point is converted when the command runs, not when the script is read; z stays as
      // it was.
      Vec2 world = at.screen ? Camera::ScreenToWorld(at.value) : at.value;
      o->SetPosition({world.x, world.y, o->Position().z});
    }};
  });
  Register("report", [](auto& args, double, std::string& error) -> std::optional<ScriptAction> {
    if (args.size() != 1) {
      error = "report needs one FILE";
      return std::nullopt;
    }
    std::string path = args[0];
    // The true marks it for the frame's end, so it runs from EndFrame and not with the input
    // commands of BeginFrame.
    return ScriptAction{[path](Runtime& rt) { WriteReport(rt, path); }, true};
  });
}

std::optional<std::vector<ScriptCommand>> ParseScript(std::istream& in, std::string& error) {
  std::vector<ScriptCommand> commands;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    std::vector<std::string> tokens;
    std::string why;
    if (!SplitWords(line, tokens, why)) return fail(why);
    if (tokens.empty()) continue;
    if (tokens[0] != "at" || tokens.size() < 3) return fail("expected 'at T VERB ...'");
    auto t = ParseNumber(tokens[1]);
    if (!t || *t < 0) return fail("bad time '" + tokens[1] + "'");
    const VerbParser* parser = ScriptVerbs::Find(tokens[2]);
    if (!parser) return fail("unknown command '" + tokens[2] + "'");
    std::vector<std::string> args(tokens.begin() + 3, tokens.end());
    auto action = (*parser)(args, *t, why);
    if (!action) return fail(tokens[2] + ": " + why);
    commands.push_back({*t, number, std::move(*action)});
  }
  // Lines may stand in any time order. The sort is stable so that commands with equal times, such
  // as a press and a release, keep the order of the file.
  std::stable_sort(commands.begin(), commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  return commands;
}

// Expects commands sorted by time, as ParseScript returns them: FrameLength searches and RunDue
// stops early on that order, and LastTime reads the last entry.
void ScriptRunner::SetCommands(std::vector<ScriptCommand> commands) {
  commands_.clear();
  frameLengths_.clear();
  for (ScriptCommand& c : commands) {
    if (c.action.frameLength)
      frameLengths_.emplace_back(c.time, *c.action.frameLength);
    else
      commands_.push_back(std::move(c));
  }
  done_.assign(commands_.size(), false);
}

float ScriptRunner::FrameLength(double frameStart, float fallback) const {
  // Finds the first change after the frame's start; the one before it holds. With 0.1 from time 0
  // and 0.02 from time 1, a start of 0.9999999 counts as 1 and gives 0.02. Before the first change
  // the fallback holds, and of two at one time the later in the file wins.
  auto after = std::upper_bound(frameLengths_.begin(), frameLengths_.end(), frameStart + 1e-6,
                                [](double t, const std::pair<double, float>& entry) { return t < entry.first; });
  return after == frameLengths_.begin() ? fallback : std::prev(after)->second;
}

double ScriptRunner::LastTime() const { return commands_.empty() ? 0 : commands_.back().time; }

void ScriptRunner::RunDue(Runtime& rt, bool frameEnd) {
  for (size_t i = 0; i < commands_.size(); ++i) {
    if (done_[i] || commands_[i].action.atFrameEnd != frameEnd) continue;
    // The 1e-6 allows for rounding in frame times, so a command at 1 runs in a frame at 0.9999999.
    // The loop can stop here because the entries after this one are no earlier.
    if (commands_[i].time > rt.UnscaledTime() + 1e-6) break;
    // Marked before the action runs, so that it runs once even if the action leads back here.
    done_[i] = true;
    commands_[i].action.run(rt);
  }
}

void ScriptRunner::BeginFrame(Runtime& rt) { RunDue(rt, false); }
void ScriptRunner::EndFrame(Runtime& rt) { RunDue(rt, true); }

}  // namespace engine
