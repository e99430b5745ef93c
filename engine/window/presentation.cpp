#include "engine/window/presentation.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_lengths.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/harness/script.h"
#include "engine/harness/scripted_input.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window_loop.h"

namespace engine {
namespace {

// Gives nullptr when the input comes from another kind of source; click then presses nothing.
ScriptedInput* Scripted(Runtime& rt) { return dynamic_cast<ScriptedInput*>(rt.Service<Input>().source()); }

// With duplicate names, the first active match in Objects() order is taken.
Object* FindUiElement(Runtime& rt, const std::string& name) {
  for (Object* o : rt.Objects())
    if (!o->IsDestroyed() && o->activeInHierarchy() && o->name == name && o->GetComponent<RectTransform>()) return o;
  return nullptr;
}

void RegisterVerbs() {
  ScriptVerbs::Register("click", [](auto& args, double, std::string& error) -> std::optional<ScriptAction> {
    auto text = ScriptText(args, error);
    if (!text) return std::nullopt;
    std::string name = *text;
    // The name is captured by value because the action outlives this parsing call. The element is
    // looked up when the action runs, so it need not exist when the script is read.
    return ScriptAction{[name](Runtime& rt) {
      Object* target = FindUiElement(rt, name);
      auto centre = target ? UiSystem::CentreOf(*target) : std::nullopt;
      if (!centre) {
        Log::Error("script: click: no active UI element named '%s'", name.c_str());
        return;
      }
      // A drag of no length: the press now, the release in the next frame, both at the centre.
      ScriptPoint at{*centre, true};
      if (auto* in = Scripted(rt)) in->StartDrag(at, at, rt.UnscaledTime(), 0);
    }};
  });
  ScriptVerbs::Register("screenshot", [](auto& args, double, std::string& error) -> std::optional<ScriptAction> {
    if (args.size() != 1) {
      error = "screenshot needs one FILE";
      return std::nullopt;
    }
    std::string path = args[0];
    return ScriptAction{[path](Runtime& rt) { rt.Service<Renderer>().RequestScreenshot(path); }, true};
  });
}

}  // namespace

void InstallPresentation(HarnessHooks& hooks) {
  RegisterHarnessOption("screenshot", "FILE  write a PNG of the last frame when the run ends");
  RegisterVerbs();
  hooks.beforeStart.insert(hooks.beforeStart.begin(), FitScreenToWindow);  // before anything draws
  hooks.beforeStart.push_back([](Runtime& rt, const HarnessOptions&) {
    LoadClipLengths(rt.Service<AudioSystem>());
    return true;
  });
  hooks.afterRun.push_back([](Runtime& rt, const HarnessOptions& options) {
    auto it = options.extra.find("screenshot");
    if (it != options.extra.end()) rt.Service<Renderer>().SaveScreenshot(it->second);
  });
  hooks.runWindowed = RunWindowed;
}

}  // namespace engine
