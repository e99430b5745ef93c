#pragma once
// The live loop of a windowed run: opens a resizable, high-DPI aware portrait window (540 x 960 by default), draws
// the 1080 x 1920 layout into it letterboxed, plays sound through SDL2_mixer, feeds SDL input to the game and ticks
// the runtime with the real frame time (clamped, so a stall never makes a giant step), at most once per display
// refresh even without vsync, until the window is closed, the game quits or --run-for game seconds have passed.
// Returns the process exit code. Everything SDL it opened is closed again before it returns; the runtime keeps
// running headless afterwards (a final screenshot).
// In the page the canvas is the window: it fills the browser's screen at its pixel density, and the browser runs
// the frames (emscripten_set_main_loop), so RunWindowed never returns there; the page is told of its first frame
// (Module.carromReady) and of a quit (Module.carromQuit).
namespace engine {

class Runtime;
struct HarnessOptions;

int RunWindowed(Runtime& rt, const HarnessOptions& options);
// A start hook: in the page, the screen takes the canvas' shape in device pixels (as --screen would) unless
// --screen or --headless is given; natively nothing.
bool FitScreenToWindow(Runtime& rt, const HarnessOptions& options);

}  // namespace engine
