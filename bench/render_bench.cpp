// The 3D renderer's cost per frame in the real arena with 1, 10 and 100
// bots fighting the player, beside the game step's cost in the same run, and
// the draw calls per frame, on the offscreen video driver (Mesa's software
// rasteriser): render_cpu_us is the main thread's CPU time in drawFrame (the
// rasteriser's own threads not counted), render_own_us the drawFrame time
// outside the GL draw calls, where the renderer walks the scene and fills its
// batches (inside them this driver also shades every vertex, which a GPU does).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/host/sdl/window_app.h"
#include "app/render/renderer.h"
#include "platform/core/engine.h"
#include "platform/shooter/health.h"
#include "scenes/catalogue.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"

namespace arena {
namespace {

constexpr std::int64_t kFrame = 16'667;

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Screen {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool open(int w, int h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    window::requestGlesContext();
    window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    return context != nullptr;
  }
  ~Screen() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// The first room's arena with its spawners off and `bots` bots of the room
// standing on a grid over the floor; nobody can die while measured.
void arenaWithBots(Engine& engine, int bots) {
  scenes::install(engine);
  engine.loadScene(scene_names::kBoot);
  while (engine.activeSceneIndex() != scene_names::kLobby) engine.runFrame(kFrame);
  engine.prefs().setInt("ROOM", 0);
  engine.loadScene(catalogue::rooms()[0].sceneIndex);
  for (int i = 0; i < 3; ++i) engine.runFrame(kFrame);
  engine.find(scene_names::botSpawnGroup(0))->setActive(false);
  const auto bot = engine.resources().load(scene_names::botTemplate(0));
  for (int i = 0; i < bots; ++i) {
    const Vec3 at{-18 + 3.6F * static_cast<float>(i % 11), 0, 6 + 2.4F * static_cast<float>(i / 11) - 12};
    GameObject& copy = engine.instantiate(*bot, at, Quat::euler(0, 180, 0));
    auto& health = copy.requireComponent<Health>();
    health.maxHealth = health.current = 1e30F;
  }
  auto& health = engine.find("Player")->requireComponent<Health>();
  health.maxHealth = health.current = 1e30F;
  for (int i = 0; i < 30; ++i) engine.runFrame(kFrame);
}

void BM_RenderArenaFrame(benchmark::State& state) {
  const auto bots = static_cast<int>(state.range(0));
  Screen screen;
  if (!screen.open(1280, 720)) {
    state.SkipWithError("no OpenGL ES 3 context on the offscreen driver");
    return;
  }
  Engine engine;
  arenaWithBots(engine, bots);
  render::Renderer renderer;
  renderer.drawFrame(engine, 1280, 720);
  double render = 0, step = 0, own = 0;
  int calls = 0;
  std::size_t instances = 0;
  for (auto _ : state) {
    const double a = threadSeconds();
    engine.runFrame(kFrame);
    const double b = threadSeconds();
    renderer.drawFrame(engine, 1280, 720);
    const double c = threadSeconds();
    step += b - a;
    render += c - b;
    // The frame's time outside the GL draw calls (where this driver also shades vertices), both on the clock.
    own += renderer.stats().frameSeconds - renderer.stats().glSeconds;
    calls = renderer.stats().drawCalls;
    instances = renderer.stats().instances;
    // Let the rasteriser finish outside the measured part, as a swap would.
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["bots"] = bots;
  state.counters["render_cpu_us"] = render / n * 1e6;
  state.counters["render_own_us"] = own / n * 1e6;
  state.counters["step_cpu_us"] = step / n * 1e6;
  state.counters["draw_calls"] = calls;
  state.counters["instances"] = static_cast<double>(instances);
}
BENCHMARK(BM_RenderArenaFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arena
