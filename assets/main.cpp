// carrom-assetgen OUTPUT_DIR FONT_DIR: writes the default art, sounds and fonts of the game into OUTPUT_DIR.
// FONT_DIR holds DejaVuSans.ttf and DejaVuSans-Bold.ttf. Exits non-zero if any file could not be written.
#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

#include "art.h"
#include "asset_names.h"

namespace {

using namespace assetgen;

// Runs the jobs on all cores; each job is independent and deterministic, so the output does not depend on order.
void run_parallel(const std::vector<std::function<void()>>& jobs) {
  std::atomic<std::size_t> next = 0;
  std::vector<std::jthread> workers;
  const unsigned count = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), jobs.size()));
  for (unsigned i = 0; i < count; ++i) {
    workers.emplace_back([&] {
      for (std::size_t j = next++; j < jobs.size(); j = next++) jobs[j]();
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: carrom-assetgen OUTPUT_DIR FONT_DIR\n";
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::filesystem::path out = argv[1], fonts = argv[2];
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::cerr << "carrom-assetgen: " << out << ": " << error.message() << '\n';
    return 1;
  }
  if (TTF_Init() != 0) {
    std::cerr << "carrom-assetgen: " << TTF_GetError() << '\n';
    return 1;
  }
  const std::filesystem::path regular = fonts / "DejaVuSans.ttf", bold = fonts / "DejaVuSans-Bold.ttf";
  AssetSink sink(out);
  {
    TextPainter text(regular.string(), bold.string());
    std::vector<std::function<void()>> jobs = {
        [&] { draw_cards(sink, text); },  [&] { draw_board(sink); },   [&] { make_sounds(sink); },
        [&] { draw_board_shadow(sink); }, [&] { draw_pieces(sink); },  [&] { draw_strikers(sink); },
        [&] { draw_controls(sink); },     [&] { draw_avatars(sink); }, [&] { draw_icons(sink); },
        [&] { draw_ui(sink); },     [&] { draw_app_icons(sink); },
    };
    for (int city = 0; city < static_cast<int>(assets::kBackgrounds.size()); ++city) {
      jobs.push_back([&sink, city] { draw_background(sink, city); });
    }
    run_parallel(jobs);
  }
  sink.copy(regular, assets::kFont);
  sink.copy(bold, assets::kFontBold);
  TTF_Quit();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::cout << "carrom-assetgen: wrote " << out.string() << " in " << ms.count() << " ms\n";
  return sink.ok() ? 0 : 1;
}
