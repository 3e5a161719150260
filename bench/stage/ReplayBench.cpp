// Playing the shipped replays headless, as CI does (the board, level 0, and
// the twelve platform levels): how many times faster than real time the game
// runs with drawing off and with the software renderer drawing every frame,
// what one frame of game logic and physics costs, how many heap allocations a
// steady frame makes, how the physics step splits between our layer and
// Box2D, and how long the completion frame (the one that saves) takes.
//
//   taskset -c 0 ./bench_stage --benchmark_counters_tabular=true
//
// Counters:
//   x_realtime      seconds of game played per second of wall time (the scene
//                   loads included; not the process start, see bench_start)
//   step_us         the mean time of one frame's World::step (drawing included
//                   in the drawn runs); step_p50_us / step_p99_us its median
//                   and 99th percentile
//   allocs_frame    heap allocations per frame over the steady frames (frames
//                   1000 to 2000; the board, which is shorter, from 300 to 600),
//                   counted by tools/alloccount on the main thread
//   allocs_max      the most any one of those frames made
//   phys_ratio      time of our physics step without the contact handlers
//                   (sync, sweep, write-back) plus Box2D's, over Box2D's
//                   b2World::Step alone, summed over the run
//   phys_ratio_cb   the same with the contact dispatch (the game's handlers) in
//   complete_ms     the frame the level is completed in (it saves the progress)
//
//   ./bench_stage --state-hash
// instead plays each replay once and prints a hash of the whole game's state
// after every frame (every object's activity and its world position,
// rotation and scale, bit for bit), folded over the run: a change that is
// meant to leave the game exactly as it was must leave these unchanged.
//
//   ./bench_stage --alloc-sites [LEVEL]
// plays the replays (or one) and prints where the allocations of the steady
// frames come from: call chains with how many allocations each made.
#include <benchmark/benchmark.h>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelRun.hpp"
#include "app/Options.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/Application.hpp"
#include "engine/sdl/HeadlessTarget.hpp"
#include "engine/sdl/Renderer.hpp"
#include "engine/sdl/SdlServices.hpp"
#include "game/robotgame/GameTypes.hpp"
#include "tools/alloccount/AllocationCounter.hpp"

namespace {

using Clock = std::chrono::steady_clock;

std::string replayPath(int level) {
  return std::string(GRENDIVAR_CONTENT_DIR) + "/replays/level-" + std::to_string(level) + ".replay";
}

// The frames that count as steady: the scene loads are over and the level
// is not yet complete.
struct Window {
  int from, to;
};
Window steadyFrames(int level) { return level == 0 ? Window{300, 600} : Window{1000, 2000}; }

// Times the parts of every physics step of a run.
class PhysicsSplit : public engine::PhysicsWorld::StepObserver {
 public:
  using Part = engine::PhysicsWorld::StepPart;
  void stepPart(Part part) override {
    const Clock::time_point now = Clock::now();
    if (part != Part::Sync) seconds_[static_cast<int>(current_)] += std::chrono::duration<double>(now - last_).count();
    current_ = part;
    last_ = now;
  }
  double seconds(Part part) const { return seconds_[static_cast<int>(part)]; }

 private:
  double seconds_[6] = {};
  Part current_ = Part::Sync;
  Clock::time_point last_;
};

// FNV-1a over the bits of the game's state.
struct StateHash {
  uint64_t value = 14695981039346656037ull;
  void add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  template <typename T>
  void addValue(const T& v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    add(bytes, sizeof(T));
  }
  void addWorld(engine::World& world) {
    for (const auto& scene : world.scenes().scenes())
      for (const auto& root : scene->rootObjects())
        root->visit(true, [this](const engine::GameObject& go) {
          const engine::Transform& t = go.transform();
          addValue(go.activeInHierarchy());
          addValue(t.position());
          addValue(t.rotation());
          addValue(t.lossyScale());
          return true;
        });
  }
};

// Call chains of the allocations made while the trap is set, kept in place
// (the trap must not allocate).
namespace sites {
constexpr int kDepth = 24;
constexpr size_t kMax = 20000;
void* frames[kMax][kDepth];
int depth[kMax];
size_t count = 0;
void record() {
  if (count >= kMax) return;
  depth[count] = backtrace(frames[count], kDepth);
  ++count;
}

// "function" for an address, from the symbol tables (addr2line for the
// program itself, which exports none).
std::string name(void* address, std::map<void*, std::string>& known) {
  auto it = known.find(address);
  if (it != known.end()) return it->second;
  std::string out = "?";
  Dl_info info{};
  if (dladdr(address, &info) && info.dli_fname) {
    if (info.dli_sname) {
      int status = 0;
      char* d = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
      out = status == 0 && d ? d : info.dli_sname;
      std::free(d);
    } else {
      char cmd[1024];
      const auto offset = static_cast<unsigned long>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase) - 1);
      std::snprintf(cmd, sizeof cmd, "addr2line -f -C -e '%s' 0x%lx", info.dli_fname, offset);
      if (FILE* f = popen(cmd, "r")) {
        char line[2048];
        if (std::fgets(line, sizeof line, f)) {
          out = line;
          if (!out.empty() && out.back() == '\n') out.pop_back();
        }
        pclose(f);
      }
    }
  }
  known[address] = out;
  return out;
}

void print(int level) {
  std::map<void*, std::string> known;
  std::map<std::string, int> chains;
  for (size_t i = 0; i < count; ++i) {
    std::string chain;
    int shown = 0;
    for (int k = 0; k < depth[i] && shown < 7; ++k) {
      std::string n = name(frames[i][k], known);
      // The counter's own frames and the allocation functions say nothing.
      if (n.find("alloccount") != std::string::npos || n.find("sites::") != std::string::npos ||
          n.rfind("operator new", 0) == 0 || n == "malloc" || n == "calloc" || n == "realloc" ||
          n.find("(anonymous namespace)::take") != std::string::npos || n.find("::count()") != std::string::npos)
        continue;
      if (n.find("engine::World::step") != std::string::npos) break;
      n = n.substr(0, n.find('('));
      chain += (shown ? " < " : "") + n;
      ++shown;
    }
    ++chains[chain];
  }
  std::vector<std::pair<int, std::string>> sorted;
  for (const auto& [chain, n] : chains) sorted.emplace_back(n, chain);
  std::sort(sorted.rbegin(), sorted.rend());
  std::printf("level %d: %zu allocations in the steady frames\n", level, count);
  for (const auto& [n, chain] : sorted) std::printf("  %5d  %s\n", n, chain.c_str());
  count = 0;
}
}  // namespace sites

struct Played {
  int frames = 0;
  double wallSeconds = 0;
  double stepSeconds = 0;
  double lastStep = 0;
  std::vector<double> steps;
  std::vector<uint64_t> allocations;  // per frame
  double box2d = 0, layer = 0, dispatch = 0;
  uint64_t stateHash = 0;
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
Played play(int level, bool draw, bool hashState = false, bool trapSteady = false) {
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
    // Watched from when the game makes its physics (making it here would
    // change the order of the world's hooks).
    PhysicsSplit split;
    engine::PhysicsWorld* physics = nullptr;
    int hook = 0;
    if (draw) hook = world.addHook(engine::Phase::Render, [&renderer] { renderer.renderFrame(); });
    run->begin(world);
    world.scenes().loadScene("Boot");
    out.steps.reserve(60 * 60 * 20);
    out.allocations.reserve(60 * 60 * 20);
    StateHash hash;
    const Clock::time_point start = Clock::now();
    while (!run->over() && out.frames < 60 * 60 * 20) {
      if (!physics && (physics = engine::PhysicsWorld::find())) physics->setStepObserver(&split);
      const Window steady = steadyFrames(level);
      const bool trap = trapSteady && out.frames >= steady.from && out.frames < steady.to;
      if (trap) alloccount::setTrap(&sites::record);
      const uint64_t allocated = alloccount::thisThread();
      const Clock::time_point before = Clock::now();
      world.step(1.0f / 60.0f);
      const double s = std::chrono::duration<double>(Clock::now() - before).count();
      if (trap) alloccount::setTrap(nullptr);
      out.allocations.push_back(alloccount::thisThread() - allocated);
      if (draw) renderer.finishFrame();
      out.stepSeconds += s;
      out.steps.push_back(s);
      out.lastStep = s;
      ++out.frames;
      if (hashState) hash.addWorld(world);
    }
    out.stateHash = hash.value;
    out.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    using Part = engine::PhysicsWorld::StepPart;
    out.box2d = split.seconds(Part::Box2d);
    out.layer = split.seconds(Part::Sync) + split.seconds(Part::Sweep) + split.seconds(Part::WriteBack);
    out.dispatch = split.seconds(Part::Dispatch);
    if (physics) physics->setStepObserver(nullptr);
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
  state.counters["x_realtime"] = (p.frames / 60.0) / p.wallSeconds;
  state.counters["frames"] = p.frames;
  state.counters["step_us"] = p.stepSeconds / p.frames * 1e6;
  state.counters["complete_ms"] = p.lastStep * 1e3;
  const Window w = steadyFrames(level);
  if (p.frames >= w.to) {
    uint64_t sum = 0, most = 0;
    for (int i = w.from; i < w.to; ++i) {
      sum += p.allocations[static_cast<size_t>(i)];
      most = std::max(most, p.allocations[static_cast<size_t>(i)]);
    }
    state.counters["allocs_frame"] = static_cast<double>(sum) / (w.to - w.from);
    state.counters["allocs_max"] = static_cast<double>(most);
  }
  if (p.box2d > 0) {
    state.counters["phys_ratio"] = (p.layer + p.box2d) / p.box2d;
    state.counters["phys_ratio_cb"] = (p.layer + p.box2d + p.dispatch) / p.box2d;
  }
  // The scene loads are a handful of slow frames; the typical frame is the median.
  std::sort(p.steps.begin(), p.steps.end());
  state.counters["step_p50_us"] = p.steps[p.steps.size() / 2] * 1e6;
  state.counters["step_p99_us"] = p.steps[p.steps.size() * 99 / 100] * 1e6;
  state.SetLabel(p.result);
}

}  // namespace

int main(int argc, char** argv) {
  registerGameTypes(engine::TypeRegistry::global());
  if (argc == 2 && std::strcmp(argv[1], "--state-hash") == 0) {
    for (int level = 0; level <= 12; ++level) {
      if (!std::filesystem::exists(replayPath(level))) continue;
      Played p = play(level, false, true);
      std::printf("state level-%d %016llx %d frames: %s\n", level, static_cast<unsigned long long>(p.stateHash),
                  p.frames, p.result.c_str());
    }
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--alloc-sites") == 0) {
    void* warm[4];
    backtrace(warm, 4);  // loads what backtrace needs before any trap is set
    for (int level = 0; level <= 12; ++level) {
      if (argc == 3 && std::atoi(argv[2]) != level) continue;
      if (!std::filesystem::exists(replayPath(level))) continue;
      play(level, false, false, true);
      sites::print(level);
    }
    return 0;
  }
  for (bool draw : {false, true}) {
    for (int level = 0; level <= 12; ++level) {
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
