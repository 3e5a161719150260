// One frame of the loop with many objects or tweens. Goal: under 50 us per
// frame for each, on one core.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/schedule/Tween.hpp"

namespace {
// Does next to nothing, so the time measured is the engine's cost of reaching 1000 Update() calls.
// DoNotOptimize keeps the increment from being removed.
class Idle : public engine::Behaviour {
 public:
  int frames = 0;
  void Update() override { benchmark::DoNotOptimize(++frames); }
};

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
  engine::World::reset();
  engine::Log::setEchoToStderr(false);
  engine::World& w = engine::World::current();
  for (int i = 0; i < 1000; ++i) w.createGameObject("o")->addComponent<Idle>();
  // An untimed step first, so that whatever the new objects need once stays out of the figures.
  w.step(1.0f / 60.0f);
  for (auto _ : state) w.step(1.0f / 60.0f);
  engine::World::reset();
}
BENCHMARK(BM_FrameWith1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000Tweens(benchmark::State& state) {
  engine::World::reset();
  engine::Log::setEchoToStderr(false);
  engine::World& w = engine::World::current();
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(w.createGameObject("t"));
  // Starts a tween only on objects without one. At a length of 1e6 s and 1/60 s a step, a tween
  // needs about 60 million steps, so the load stays at 1000 throughout the timing.
  auto refill = [&] {
    for (engine::GameObject* go : objects)
      if (!engine::Tweens::isTweening(&go->transform())) engine::Tweens::localMoveX(go->transform(), 100, 1e6f);
  };
  refill();
  w.step(1.0f / 60.0f);
  for (auto _ : state) w.step(1.0f / 60.0f);
  engine::World::reset();
}
BENCHMARK(BM_FrameWith1000Tweens)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
