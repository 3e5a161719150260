// Playing the shipped level replays headless, as CI does: how many times
// faster than real time the game runs with drawing off and with the software
// renderer drawing every frame, and what one frame of game logic and physics
// costs on each level (World::step without drawing).
//
//   taskset -c 0 ./bench_stage --benchmark_counters_tabular=true
//
// Counters: x_realtime = seconds of game played per second of wall time;
// step_us = the mean time of one frame's World::step (drawing included in the
// drawn runs), step_p50_us / step_p99_us / step_max_us its median, 99th
// percentile and worst (the worst is a scene load).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelRun.hpp"
#include "app/Options.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/sdl/HeadlessTarget.hpp"
#include "engine/sdl/Renderer.hpp"
#include "engine/sdl/SdlServices.hpp"
#include "game/robotgame/GameTypes.hpp"

namespace {

using Clock = std::chrono::steady_clock;

std::string replayPath(int level) {
  return std::string(GRENDIVAR_CONTENT_DIR) + "/replays/level-" + std::to_string(level) + ".replay";
}

struct Played {
  int frames = 0;
  double wallSeconds = 0;
  double stepSeconds = 0;
  double worstStep = 0;
  std::vector<double> steps;
  std::string result;
};

// Each replay starts the game afresh, as a new process would: a fresh world,
// configured as the binary configures its own, and the game's statics at
// their start-up values.
void startGame(const app::Options& o) {
  engine::World::reset();
  engine::Log::setEchoToStderr(false);
  engine::Resources::setRoots({GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR});
  engine::sdl::installPlatformServices();
  engine::Random::InitState(o.seed);
  engine::Application::setPersistentDataPath(o.dataDir);
  engine::Screen::setSize(o.width, o.height);
  engine::StaticReset::resetAll();
}

// One replay from the start of the game to the end of its level.
Played play(int level, bool draw) {
  Played out;
  app::Options o;
  o.headless = true;
  o.level = level;
  o.replay = replayPath(level);
  app::ScratchFolder scratch;
  std::string error;
  std::unique_ptr<app::LevelRun> run = app::LevelRun::fromOptions(o, scratch, error);
  if (!run) {
    out.result = error;
    return out;
  }
  startGame(o);
  auto target = engine::sdl::HeadlessTarget::create(o.width, o.height);
  {
    engine::sdl::Renderer renderer(target->renderer());
    engine::World& world = engine::World::current();
    int hook = 0;
    if (draw) hook = world.addHook(engine::Phase::Render, [&renderer] { renderer.renderFrame(); });
    run->begin(world);
    world.scenes().loadScene("Boot");
    const Clock::time_point start = Clock::now();
    while (!run->over() && out.frames < 60 * 60 * 20) {
      const Clock::time_point before = Clock::now();
      world.step(1.0f / 60.0f);
      const double s = std::chrono::duration<double>(Clock::now() - before).count();
      if (draw) renderer.finishFrame();
      out.stepSeconds += s;
      out.steps.push_back(s);
      out.worstStep = std::max(out.worstStep, s);
      ++out.frames;
    }
    out.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The game loop's own order: the run lets go of the world in finish(),
    // then the drawing, and only then is the world torn down.
    run->finish();
    out.result = run->resultLine();
    if (hook) world.removeHook(hook);
    engine::World::reset();
  }
  return out;
}

void replay(benchmark::State& state, int level, bool draw) {
  Played p;
  for (auto _ : state) {
    p = play(level, draw);
    state.SetIterationTime(p.wallSeconds);
  }
  if (p.frames == 0) {
    state.SkipWithError(p.result.c_str());
    return;
  }
  // Drawing is part of a frame's time here, so the per-frame figures only
  // mean game logic and physics without it.
  state.counters["x_realtime"] = (p.frames / 60.0) / p.wallSeconds;
  state.counters["frames"] = p.frames;
  state.counters["step_us"] = p.stepSeconds / p.frames * 1e6;
  state.counters["step_max_us"] = p.worstStep * 1e6;
  // The scene loads are a handful of slow frames; the typical frame is the median.
  std::sort(p.steps.begin(), p.steps.end());
  state.counters["step_p50_us"] = p.steps[p.steps.size() / 2] * 1e6;
  state.counters["step_p99_us"] = p.steps[p.steps.size() * 99 / 100] * 1e6;
  state.SetLabel(p.result);
}

}  // namespace

int main(int argc, char** argv) {
  registerGameTypes(engine::TypeRegistry::global());
  for (bool draw : {false, true}) {
    for (int level = 1; level <= 12; ++level) {
      if (!std::filesystem::exists(replayPath(level))) continue;
      std::string name = std::string(draw ? "drawn" : "undrawn") + "/level-" + std::to_string(level);
      benchmark::RegisterBenchmark(name.c_str(), [level, draw](benchmark::State& s) { replay(s, level, draw); })
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
