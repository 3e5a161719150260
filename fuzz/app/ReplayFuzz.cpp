// A replay: any text read as a recorded play ("--replay FILE"), then played
// into the input devices, frame by frame, while the level pages run (a scene
// that answers the mouse, touches and keys).
//
// Promises checked: a refused replay says on which line and why; an
// accepted one keeps its header within the ranges a run can use and its
// frames in order before its end; playing it drives the devices and the
// scene without a crash, whatever keys, buttons, fingers, positions and
// screen sizes it holds.
#include "app/InputReplay.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "fuzz/support/FuzzSupport.hpp"
#include "game/robotgame/GameTypes.hpp"

namespace {
// Frames played at most per input: enough for every kind of change, few
// enough to keep the fuzzer fast.
constexpr int MaxFramesPlayed = 120;

void checkAccepted(const app::Replay& r) {
  const app::ReplayHeader& h = r.header;
  if (h.level < -1 || h.level > 99) fuzz::fail("a level outside -1 to 99 was accepted");
  if (h.width < 64 || h.width > 8192 || h.height < 64 || h.height > 8192)
    fuzz::fail("a screen size out of range was accepted");
  int last = -1;
  for (const auto& [frame, tokens] : r.frames) {
    if (frame <= last || frame >= r.length)
      fuzz::fail("frame " + std::to_string(frame) + " is out of order or past the end");
    if (tokens.empty()) fuzz::fail("a frame without changes was kept");
    last = frame;
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  registerGameTypes(engine::TypeRegistry::global());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::Replay replay;
  std::string error;
  if (!app::Replay::read(fuzz::text(data, size), replay, error)) {
    if (error.empty()) fuzz::fail("a replay was refused without a reason");
    return 0;
  }
  checkAccepted(replay);

  fuzz::freshWorld();
  engine::StaticReset::resetAll();
  engine::Screen::setSize(replay.header.width, replay.header.height);
  engine::InputSystem::current().setSimulateTouchWithMouse(replay.header.mouseAsTouch);
  engine::World& world = engine::World::current();
  world.scenes().loadScene("SelectLevel");
  app::ReplayPlayer player(replay);
  player.attach(world);
  for (int i = 0; i < MaxFramesPlayed && !player.finished(); ++i) world.step(1.0f / 60.0f);
  player.detach();
  return 0;
}
