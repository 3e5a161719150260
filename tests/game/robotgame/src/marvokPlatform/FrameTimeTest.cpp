// The stage at the frame times a window may step with: 1/240 s on a fast
// display up to 0.1 s, where the loop clamps a stall. Frame-driven motion
// (the boomerang) must still arrive, and the shipped levels, played with
// their recorded input at other frame times, must never leave a component
// stuck or firing twice, whether or not the level ends (the input was
// recorded at 1/60 s, so it is not expected to finish the level).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "app/InputReplay.hpp"
#include "app/LevelRun.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/core/Transform.hpp"
#include "game/robotgame/scenes/stage/PlatformGameLevelManager.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneMove.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"
#include "game/vantrel/behaviours2D/attack/Boomerang.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using engine::GameObject;
using engine::Vector3;

struct FrameTime {
  const char* name;
  float seconds;
};
const FrameTime kFrameTimes[] = {{"1/240", 1.0f / 240}, {"1/60", 1.0f / 60}, {"1/30", 1.0f / 30},
                                 {"1/20", 1.0f / 20},   {"1/10", 0.1f}};

class FrameTimeTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    makePool();
  }
  // Frames of `dt` until `seconds` of game time have passed.
  void runAt(float dt, float seconds) { step(static_cast<int>(std::ceil(seconds / dt - 1e-3f)), dt); }
};

TEST_F(FrameTimeTest, ABoomerangReachesItsTargetAndComesHomeAtEveryFrameTime) {
  for (const FrameTime& ft : kFrameTimes) {
    for (float face : {1.0f, -1.0f}) {
      SCOPED_TRACE(std::string(ft.name) + (face > 0 ? " right" : " left"));
      auto* ends = counter(GameEventRobotGame::OnBoomerangEnd);
      GameObject* muzzle = object("muzzle");
      muzzle->transform().setPosition({10, 2});
      GameObject* go = spawn("Boomerang", {10, 2, 0});
      auto* b = go->getComponent<Boomerang>();
      b->Init(muzzle, face);
      float reach = 0;
      // At 1/60 s a throw takes about 0.8 s; three seconds is far beyond it.
      const int frames = static_cast<int>(3.0f / ft.seconds);
      for (int f = 0; f < frames && go->activeInHierarchy(); ++f) {
        step(1, ft.seconds);
        reach = std::max(reach, (go->transform().position().x - 10) * face);
      }
      // Longer frames reach the target between two frames' positions.
      if (ft.seconds <= 1.0f / 60) {
        EXPECT_NEAR(reach, 4.5f, 0.01f);
      }
      EXPECT_FALSE(go->activeInHierarchy()) << "still out in mode " << b->mode;
      EXPECT_EQ(ends->count, 1);
      engine::Destroy(muzzle);
      engine::Destroy(&ends->gameObject());
      step(1, ft.seconds);
    }
  }
}

TEST_F(FrameTimeTest, ARobotOnTheMoveCanThrowAgainAtEveryFrameTime) {
  ground({0, -0.5f}, {200, 1});
  for (const FrameTime& ft : kFrameTimes) {
    SCOPED_TRACE(ft.name);
    PlayerRobot* robot = makeRobot({0, 0, 0});
    runAt(ft.seconds, 0.2f);
    auto* ends = counter(GameEventRobotGame::OnBoomerangEnd);
    press(engine::Key::D);  // running away from the boomerang the whole time
    for (int throwNo = 1; throwNo <= 3; ++throwNo) {
      robot->Fire();
      runAt(ft.seconds, 0.2f);
      EXPECT_TRUE(robot->isBoomerangAttacking) << "throw " << throwNo;
      for (int f = 0; f < static_cast<int>(4.0f / ft.seconds) && robot->isBoomerangAttacking; ++f) step(1, ft.seconds);
      EXPECT_FALSE(robot->isBoomerangAttacking) << "throw " << throwNo << " never came back";
      EXPECT_EQ(ends->count, throwNo);
    }
    release(engine::Key::D);
    step(1, ft.seconds);
    engine::Destroy(&robot->gameObject());
    engine::Destroy(&ends->gameObject());
    step(1, ft.seconds);
  }
}

TEST_F(FrameTimeTest, APlatformComesToRestOnItsEndsAtEveryFrameTime) {
  // A long frame runs several physics steps on the velocity its update set;
  // lengths that are no whole number of frames' travel are the hard ones.
  for (const FrameTime& ft : kFrameTimes) {
    for (float length : {3.0f, 3.07f, 1.234f}) {
      SCOPED_TRACE(std::string(ft.name) + ", " + std::to_string(length) + " units");
      GameObject* start = object("start");
      GameObject* end = object("end");
      end->transform().setPosition({length, 0});
      GameObject* go = spawn("PlaneMove", {0, 0, 0});
      auto* p = go->getComponent<PlaneMove>();
      p->startPointGameObject = start;
      p->endPointGameObject = end;
      // At 1.5 units a second with half a second of rest at each end.
      const float leg = length / 1.5f, cycle = leg + 0.5f;
      std::vector<float> arrivals;
      bool resting = false;
      float t = 0;
      while (arrivals.size() < 3 && t < leg + 2 * cycle + 2) {
        step(1, ft.seconds);
        t += ft.seconds;
        const bool now = p->timeMoveJS > 0;
        if (now && !resting) {
          arrivals.push_back(t);
          EXPECT_NEAR(go->transform().position().x, arrivals.size() % 2 == 1 ? length : 0, 1e-4f);
        }
        resting = now;
      }
      // The frame update sees each start, arrival and the end of each rest,
      // so a leg may end a few frames late; a platform that hops about its
      // end instead never comes to rest there at all.
      ASSERT_EQ(arrivals.size(), 3u);
      EXPECT_NEAR(arrivals[0], leg, 2 * ft.seconds + 0.05f);
      for (size_t i = 1; i < arrivals.size(); ++i)
        EXPECT_NEAR(arrivals[i] - arrivals[i - 1], cycle, 3 * ft.seconds + 0.05f) << "arrival " << i;
      engine::Destroy(go);
      step(1, ft.seconds);
    }
  }
}

// --- the shipped levels at other frame times -------------------------------------

// What a level's run must never do, checked after every frame.
class Watch {
 public:
  explicit Watch(float dt) : dt_(dt) {}

  void frame(engine::World& world) {
    time_ += dt_;
    if (!manager_) manager_ = find<PlatformGameLevelManager>(world);
    PlatformGameLevelManager* m = manager_.get();
    if (!m) return;
    PlayerRobot* robot = m->playerRobot.get();
    GameObject* failed = m->uiLevelFailed.get();
    GameObject* complete = m->uiLevelComplete.get();
    if (failed && complete && failed->activeSelf() && complete->activeSelf()) fault("both panels are open");
    if (failed && failed->activeSelf()) {
      ++failedFrames_;
      if (robot && robot->gameObject().activeSelf()) fault("the level failed but the robot plays on");
    }
    if (!robot) return;
    watchRobot(*robot);
    watchPlatforms(m->level.get());
    watchEnemies(m->level.get());
  }

  // Raises seen on the buses, to be matched with what caused them.
  void boomerangEnded(engine::Object* sender) {
    ++ends_;
    endedBy_.emplace_back(dynamic_cast<Boomerang*>(sender));
  }
  void hit() { ++hits_; }

  const std::vector<std::string>& faults() const { return faults_; }
  std::string summary() const {
    std::ostringstream out;
    out << time_ << " s played, " << ends_ << " boomerang returns, " << hits_ << " hits";
    return out.str();
  }

 private:
  template <typename T>
  static T* find(engine::World& world) {
    for (const auto& root : world.scenes().activeScene().rootObjects())
      for (T* c : root->getComponentsInChildren<T>(true)) return c;
    return nullptr;
  }

  void fault(const std::string& what) {
    std::ostringstream out;
    out << "at " << time_ << " s: " << what;
    if (faults_.size() < 20) faults_.push_back(out.str());
  }

  void watchRobot(PlayerRobot& robot) {
    // A frame may bring one boomerang home and throw the next (the attack
    // frame comes after the boomerang's own update): the time out starts
    // again with every return.
    outFor_ = robot.isBoomerangAttacking && endedBy_.empty() ? outFor_ + dt_ : 0;
    // About 0.8 s at 1/60 s, a little more after a robot that runs away.
    if (outFor_ > 4 && !stuckSaid_) {
      stuckSaid_ = true;
      fault("the boomerang has been out for 4 s; the robot can never throw again");
    }
    // A boomerang is home once: it tells the robot and is back in the pool.
    if (endedBy_.size() > 1) fault(std::to_string(endedBy_.size()) + " boomerangs came home in one frame");
    // (The pool may hand the same one out again at once, for a new throw.)
    for (const engine::Ref<Boomerang>& b : endedBy_)
      if (b && b->gameObject().activeInHierarchy() && b->mode != 1)
        fault("a boomerang came home but stayed out, mode " + std::to_string(b->mode) + " robot " +
              (robot.gameObject().activeInHierarchy() ? "active" : "inactive"));
    endedBy_.clear();
    // Weapons are thrown under the robot's parent.
    if (engine::Transform* stage = robot.transform().parent()) {
      int out = 0;
      for (Boomerang* b : stage->gameObject().getComponentsInChildren<Boomerang>(false))
        if (b->gameObject().activeInHierarchy()) ++out;
      if (out > 1) fault(std::to_string(out) + " boomerangs out at once");
    }
    // Every hit told costs exactly one heart, and no heart goes untold (no
    // debug switch is on here).
    if (robot.HP != robot.HPMax - hits_ && robot.HPMax > 0 && !hpSaid_) {
      hpSaid_ = true;
      fault(std::to_string(hits_) + " hits told, HP " + std::to_string(robot.HP) + " of " + std::to_string(robot.HPMax));
    }
  }

  void watchPlatforms(GameObject* level) {
    if (!level) return;
    if (platforms_.empty())
      for (PlaneMove* p : level->getComponentsInChildren<PlaneMove>(false)) platforms_.push_back({p, {}, 0, false});
    for (Platform& p : platforms_) {
      PlaneMove* pm = p.move.get();
      if (!pm) continue;
      if (pm->targetPoint != p.target) {
        p.target = pm->targetPoint;
        p.since = 0;
      }
      p.since += dt_;
      const float leg = Vector3::distance(pm->startPoint, pm->endPoint) / std::max(pm->speedMove, 0.01f);
      if (!p.said && p.since > leg + pm->timeMoveSpaceWait + 2) {
        p.said = true;
        fault("platform " + pm->gameObject().name() + " has not reached its end for " + std::to_string(p.since) + " s");
      }
    }
  }

  void watchEnemies(GameObject* level) {
    const PlatformLevelInfo* info = PlatformLevelInfo::current.get();
    if (!level || !info || !info->hasBounds()) return;
    for (EnemyBase* e : level->getComponentsInChildren<EnemyBase>(false)) {
      const float y = e->transform().position().y;
      if (y < info->bounds.yMin() - 5 && lost_.insert(e->gameObject().name()).second)
        fault("enemy " + e->gameObject().name() + " fell out of the level from x " +
              std::to_string(e->transform().position().x));
    }
  }

  struct Platform {
    engine::Ref<PlaneMove> move;
    Vector3 target;
    float since;
    bool said;
  };

  float dt_;
  float time_ = 0;
  engine::Ref<PlatformGameLevelManager> manager_;
  int ends_ = 0;
  std::vector<engine::Ref<Boomerang>> endedBy_;
  bool stuckSaid_ = false;
  float outFor_ = 0;
  int hits_ = 0;
  bool hpSaid_ = false;
  int failedFrames_ = 0;
  std::vector<Platform> platforms_;
  std::set<std::string> lost_;
  std::vector<std::string> faults_;
};

// Listens to the buses for the watch (removed with the world).
class WatchListener : public engine::Behaviour {
  GRENDIVAR_COMPONENT(WatchListener)

 public:
  Watch* watch = nullptr;
  void OnEnable() override {
    GameEventRobotGame::OnBoomerangEnd.add(this, &WatchListener::ended);
    GameEvent::OnPlayerHited.add(this, &WatchListener::hit);
  }
  void OnDisable() override {
    GameEventRobotGame::OnBoomerangEnd.remove(this, &WatchListener::ended);
    GameEvent::OnPlayerHited.remove(this, &WatchListener::hit);
  }
  void ended(engine::Object* sender, engine::EventArgs&) {
    if (watch) watch->boomerangEnded(sender);
  }
  void hit(engine::Object*, engine::EventArgs&) {
    if (watch) watch->hit();
  }
};
GRENDIVAR_DEFINE_COMPONENT(WatchListener, engine::Behaviour)

class LevelsAtFrameTimesTest : public StageTest {};

// Which levels to play: GRENDIVAR_FRAME_TIME_LEVELS ("1-12", "3,7"), else a
// short course and a long one with platforms, springs and gunners.
std::vector<int> levelsToPlay() {
  std::vector<int> out;
  const char* env = std::getenv("GRENDIVAR_FRAME_TIME_LEVELS");
  std::string list = env && *env ? env : "2,10";
  std::stringstream in(list);
  std::string part;
  while (std::getline(in, part, ',')) {
    const size_t dash = part.find('-');
    const int from = std::atoi(part.substr(0, dash).c_str());
    const int to = dash == std::string::npos ? from : std::atoi(part.substr(dash + 1).c_str());
    for (int n = from; n <= to; ++n)
      if (n >= 1 && n <= 12) out.push_back(n);
  }
  return out;
}

std::string replayPath(int level) {
  std::string path = GRENDIVAR_CONTENT_DIR;
  path += "/replays/level-";
  path += std::to_string(level);
  path += ".replay";
  return path;
}

TEST_F(LevelsAtFrameTimesTest, NoComponentGetsStuckOrFiresTwice) {
  for (int level : levelsToPlay()) {
    // 1/60 s is the replays' own frame time: tools/levelcheck/check-replays plays it.
    for (const FrameTime& ft : {kFrameTimes[0], kFrameTimes[2], kFrameTimes[3], kFrameTimes[4]}) {
      SCOPED_TRACE("level " + std::to_string(level) + " at " + ft.name);
      freshGame();
      app::Replay replay;
      std::string error;
      ASSERT_TRUE(app::Replay::load(replayPath(level), replay, error)) << error;
      // The recording's own conditions, as the game binary sets them.
      engine::Random::InitState(replay.header.seed);
      engine::Screen::setSize(replay.header.width, replay.header.height);
      engine::InputSystem::current().setSimulateTouchWithMouse(replay.header.mouseAsTouch);
      const int frames = replay.length + 300;
      app::LevelRun run(level, true);
      run.graceFrames = 300;
      run.playBack(std::move(replay));
      Watch watch(ft.seconds);
      run.begin(world());
      world().scenes().loadScene("Boot");
      GameObject* host = world().createGameObject("watch");
      world().dontDestroyOnLoad(host);
      host->addComponent<WatchListener>()->watch = &watch;
      for (int i = 0; i < frames && !run.over(); ++i) {
        step(1, ft.seconds);
        watch.frame(world());
      }
      run.finish();
      EXPECT_EQ(watch.faults(), std::vector<std::string>{}) << watch.summary() << "; " << run.resultLine();
      for (const auto& line : log().lines) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
      std::printf("level %d at %s: %s; %s\n", level, ft.name, run.resultLine().c_str(), watch.summary().c_str());
    }
  }
}

}  // namespace
}  // namespace stage_test
