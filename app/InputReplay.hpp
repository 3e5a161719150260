// Recorded play: the raw state of the input devices, frame by frame, as a
// small text file, and the two halves that write and play it back.
//
// The loop is deterministic (fixed 1/60 s frames, seeded random numbers), so
// the same input on the same frames gives the same game. The recorder looks
// at the devices at every frame start, after they took their events, and
// writes what changed: keys going down or up, the mouse moving or its
// buttons, touches beginning, moving and ending, and the screen's size. The
// player queues the same changes before each frame, so the devices read the
// same on every frame. Game pads are not recorded.
//
// The file ("grendivar-replay 1"):
//   grendivar-replay 1
//   level 3           the level recorded; -1 for the whole game from its first scene
//   seed 20260101
//   screen 1280 640
//   mouse-as-touch 0
//   12 k+d            frame 12: D goes down
//   40 k-d k+j        frame 40: D up, J down
//   90 m 640 320 b+0  frame 90: the mouse at (640, 320), left button down
//   91 t+3 200 150    a finger (id 3) touches down; t~ moves, t- lifts, t! is cancelled
//   95 s 1600 800     the window was resized
//   end 5234          the number of frames recorded
// Frames without changes are left out; tokens of one frame apply in order.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {
class World;
}

namespace app {

struct ReplayHeader {
  int level = -1;
  unsigned long long seed = 20260101;
  int width = 1280;
  int height = 640;
  bool mouseAsTouch = false;
};

struct Replay {
  ReplayHeader header;
  std::map<int, std::vector<std::string>> frames;  // frame -> tokens
  int length = 0;                                  // frames recorded

  // Reads a replay; false with `error` ("line 7: ...") when it is not one.
  // Files come from anywhere: every line is checked, nothing is trusted.
  static bool read(const std::string& text, Replay& out, std::string& error);
  static bool load(const std::string& path, Replay& out, std::string& error);
};

// Writes the devices' changes of every frame to a file while it is attached.
class ReplayRecorder {
 public:
  ReplayRecorder() = default;
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Opens the file and starts with the world's next frame; false with `error`.
  bool start(engine::World& world, const std::string& path, const ReplayHeader& header, std::string& error);
  // Writes the closing line and closes the file (also done by the destructor).
  void stop();
  bool recording() const { return file_ != nullptr; }
  int frames() const { return frame_; }
  // Writes "frame N" to `out` as each frame starts (null: not at all), so
  // that a player outside the game can time its input by the game's frames
  // rather than by a clock the game may fall behind.
  void setFrameBeacon(std::FILE* out) { beacon_ = out; }

  // The tokens for one frame, from the devices as they are now (for tests).
  std::vector<std::string> sample();

 private:
  void onFrameStart();

  engine::World* world_ = nullptr;
  int hook_ = 0;
  std::FILE* file_ = nullptr;
  std::FILE* beacon_ = nullptr;
  int frame_ = 0;
  bool mouseAsTouch_ = false;
  engine::Vector2 mouse_{};
  bool mouseSeen_ = false;
  int width_ = 0, height_ = 0;
};

// Feeds a replay's changes into the devices, each before its frame starts.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Queues frame 0 now and every later frame at the end of the one before.
  void attach(engine::World& world);
  void detach();
  // The frame about to run (frames played so far).
  int frame() const { return frame_; }
  // Every recorded frame has been played.
  bool finished() const { return frame_ >= replay_.length; }
  const Replay& replay() const { return replay_; }

  // Applies one frame's tokens to the devices (for tests).
  static void apply(const std::vector<std::string>& tokens);

 private:
  void queue(int frame);

  Replay replay_;
  engine::World* world_ = nullptr;
  int hook_ = 0;
  int frame_ = 0;
};

}  // namespace app
