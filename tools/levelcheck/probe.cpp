// levelprobe: plays a level headless from a replay file, like
// `grendivar --headless --level N --replay FILE`, and prints what the robot
// does along the way, for whoever adjusts a level or the way through it:
//
//   levelprobe [--every FRAMES] [--platforms] LEVEL REPLAY
//
//   t=12.30 x=48.21 y=5.00 vx=5.0 vy=0.0 ground hp=5 gold=9/16 kills=1/3 bombs=0 phase=1
//
// one line every FRAMES frames (default 6) while the level is played, then
// the game's own result line; --platforms adds where each moving platform is.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DevClickLogger.hpp"
#include "app/GameLoop.hpp"
#include "app/LevelRun.hpp"
#include "app/Options.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/robotgame/GameTypes.hpp"
#include "game/robotgame/scenes/stage/PlatformGameLevelManager.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyEdge.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneMove.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneSwitch.hpp"
#include "game/vantrel/core/data/GameData.hpp"

namespace {
// Searches the active scene's root objects afresh on each call and returns the first manager
// found, or null while there is none. sample() calls it every frame, so no manager pointer is kept
// from one frame to the next.
PlatformGameLevelManager* findManager() {
  for (const auto& root : engine::World::current().scenes().activeScene().rootObjects())
    if (auto* m = root->getComponentInChildren<PlatformGameLevelManager>(true)) return m;
  return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int every = 6;
  bool platforms = false;
  // Options must come before LEVEL and REPLAY. The loop stops at the first argument it does not
  // know, or at an --every without a value, and leaves it in the list for the count check below.
  while (!args.empty() && args[0].rfind("--", 0) == 0) {
    if (args[0] == "--every" && args.size() >= 2) {
      // Text that is not a number reads as 0 and negatives are raised to 0. Zero turns the regular
      // lines off; lines about changes are still printed.
      every = std::max(0, std::atoi(args[1].c_str()));
      args.erase(args.begin(), args.begin() + 2);
    } else if (args[0] == "--platforms") {
      platforms = true;
      args.erase(args.begin());
    } else {
      break;
    }
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: levelprobe [--every FRAMES] LEVEL REPLAY\n");
    return 2;
  }
  // Goes through the game's own option parser, so the level and the replay are understood just as
  // they are on the game's command line.
  app::ParseResult parsed = app::parseOptions({"--headless", "--level", args[0], "--replay", args[1]});
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "levelprobe: %s\n", parsed.error.c_str());
    return 2;
  }
  app::Options& o = parsed.options;
  engine::Resources::setRoots({GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR});
  engine::Log::setEchoToStderr(false);
  registerGameTypes(engine::TypeRegistry::global());
  app::registerAppTypes(engine::TypeRegistry::global());
  // Declared before the run that is built with it, so it is destroyed after the run.
  app::ScratchFolder scratch;
  std::string error;
  std::unique_ptr<app::LevelRun> run = app::LevelRun::fromOptions(o, scratch, error);
  if (!run) {
    std::fprintf(stderr, "levelprobe: %s\n", error.c_str());
    return 2;
  }
  // Seeded from the run's options before the first frame, so that random draws repeat from one
  // probe of the replay to the next.
  engine::Random::InitState(o.seed);

  // The run's own driver begins the world; the probe watches every frame end.
  struct Probe : app::RunDriver {
    // Not owned: main's unique_ptr holds the run, which outlives the probe.
    app::LevelRun* inner;
    int every;
    // Counts every frame end from the start of the world, including those before the stage
    // appears, so printed times are not measured from the start of the level.
    int frame = 0;
    bool announced = false;
    bool platforms = false;
    // The values last reported, against which sample() detects a change. A robot first seen with
    // other than 5 HP, or with bombs already in hand, gets a change line at once.
    int gold = 0, hp = 5, kills = 0, bombs = 0;
    engine::GameObject* level = nullptr;
    engine::World* world = nullptr;
    int hook = 0;
    // The gold and the enemies the run left behind.
    void leftovers() {
      // Still null when no active robot was ever sampled; then there is nothing to list.
      if (!level) return;
      for (Gold* g : level->getComponentsInChildren<Gold>())
        std::printf("left gold at x=%.2f y=%.2f\n", g->gameObject().transform().position().x,
                    g->gameObject().transform().position().y);
      for (EnemyBase* e : level->getComponentsInChildren<EnemyBase>())
        std::printf("left enemy at x=%.2f y=%.2f\n", e->gameObject().transform().position().x,
                    e->gameObject().transform().position().y);
    }
    // The inner driver sets the world up first, then the hook is added. Sampling at the end of the
    // frame sees the state after that frame's updates. The hook captures this object, so finish()
    // has to remove it.
    void begin(engine::World& world) override {
      inner->begin(world);
      this->world = &world;
      hook = world.addHook(engine::Phase::EndOfFrame, [this] { sample(); });
    }
    bool over() const override { return inner->over(); }
    // Times are printed as frame / 60, which relies on steps of equal length.
    bool fixedSteps() const override { return true; }
    // The world is torn down after this: the probe lets go of it too.
    int finish() override {
      // The order matters: the leftovers are read while the level still exists, and the hook goes
      // while the world can still be reached. Only then does the inner driver finish and supply
      // the status.
      leftovers();
      if (world) world->removeHook(hook);
      world = nullptr;
      level = nullptr;
      return inner->finish();
    }
    void sample() {
      ++frame;
      PlatformGameLevelManager* m = findManager();
      if (m && !announced) {
        announced = true;
        std::printf("t=%.2f the stage is there\n", frame / 60.0);
      }
      PlayerRobot* robot = m ? m->playerRobot.get() : nullptr;
      // Without an active robot the stored values stay as they are, so a change made meanwhile is
      // reported once an active robot is sampled again.
      if (!robot || !robot->gameObject().activeInHierarchy()) return;
      engine::Vector3 p = robot->gameObject().transform().position();
      // What changed this frame, where the robot was.
      if (m->goldGot != gold || robot->HP != hp || m->enemyKilled != kills || GameData::bombCount != bombs) {
        std::string what;
        // Each part starts with a space and follows a colon. Picking up the ninth of 16 gold on
        // the frame of the first of three kills prints "t=12.30 x=48.21 y=5.00: gold 9/16 kill
        // 1/3".
        if (m->goldGot != gold) what += " gold " + std::to_string(m->goldGot) + "/" + std::to_string(m->goldTotal);
        if (robot->HP != hp) what += " hp " + std::to_string(robot->HP);
        if (m->enemyKilled != kills) what += " kill " + std::to_string(m->enemyKilled) + "/" + std::to_string(m->enemyTotal);
        if (GameData::bombCount != bombs) what += " bombs " + std::to_string(GameData::bombCount);
        std::printf("t=%.2f x=%.2f y=%.2f:%s\n", frame / 60.0, p.x, p.y, what.c_str());
        gold = m->goldGot;
        hp = robot->HP;
        kills = m->enemyKilled;
        bombs = GameData::bombCount;
      }
      // Remembered before the early return below, so leftovers() has a level even when the regular
      // lines are off.
      level = m->level.get();
      // The test for zero comes first and keeps the modulo from dividing by zero. With the default
      // of 6, frame 738 is printed, as 738 = 6 * 123, at t = 738 / 60 = 12.30. Paused frames are
      // counted but get no regular line.
      if (every <= 0 || frame % every != 0 || GameData::pause) return;
      engine::Vector2 v;
      if (auto* rb = robot->gameObject().getComponent<engine::Rigidbody2D>()) v = rb->velocity();
      std::printf("t=%.2f x=%.2f y=%.2f vx=%.1f vy=%.1f %s hp=%d gold=%d/%d kills=%d/%d bombs=%d phase=%d\n",
                  frame / 60.0, p.x, p.y, v.x, v.y, robot->isOnGround ? "ground" : "air", robot->HP, m->goldGot,
                  m->goldTotal, m->enemyKilled, m->enemyTotal, GameData::bombCount, PlaneSwitch::switchID);
      if (!platforms || !m->level) return;
      for (PlaneMove* pm : m->level->getComponentsInChildren<PlaneMove>())
        std::printf("  platform x=%.2f y=%.2f\n", pm->gameObject().transform().position().x,
                    pm->gameObject().transform().position().y);
    }
  } probe;
  // The probe stands in for the run as the driver and forwards to it, so these fields must be set
  // before runHeadless starts calling it.
  probe.inner = run.get();
  probe.every = every;
  probe.platforms = platforms;
  int status = app::runHeadless(o, "Boot", &probe);
  // The result line comes from the run itself, after the probe's last output; the exit status is
  // the one runHeadless returned.
  std::printf("%s\n", run->resultLine().c_str());
  return status;
}
