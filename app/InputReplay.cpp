/*
 * Turns device changes into text tokens and back. While recording, a FrameStart hook samples the
 * devices and writes one numbered line for a frame that has changes; while playing, an EndOfFrame
 * hook counts the frame just run and queues the tokens of the next. Replay::read stands between
 * the two and checks the tokens' form and ranges, so that apply can index arguments without
 * testing for them. A new kind of token therefore needs matching changes in sample, checkToken,
 * argumentCount and apply. Both hooks capture this, so stop and detach have to run while the world
 * still exists.
 */
#include "app/InputReplay.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Screen.hpp"
#include "engine/core/Text.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"

namespace app {

namespace {
constexpr const char* kMagic = "grendivar-replay 1";
// That is 1,296,000 frames at 60 a second; an "end" line may name this number, a frame line at
// most one less, as frames count from 0.
constexpr int kMaxFrames = 60 * 60 * 60 * 6;  // six hours of play
constexpr float kMaxCoordinate = 100000;

// Accepts a word only if the whole of it is a number within lo to hi; otherwise out keeps its
// value. "12x" fails because end stops at the x.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty() || s.size() > 19) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || !end || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool parseCoordinate(const std::string& s, float& out) {
  if (s.empty() || s.size() > 32) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // strtof also reads "inf" and "nan" and turns an overflow into infinity; isfinite keeps these
  // out of the positions.
  if (!end || *end != '\0' || !std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return false;
  out = v;
  return true;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// How many words after a token belong to it.
int argumentCount(const std::string& token) {
  if (token == "m" || token == "s") return 2;
  if (token.size() >= 2 && token[0] == 't') return 2;
  return 0;
}

// Checks one token with its arguments; "" when it is good.
std::string checkToken(const std::vector<std::string>& w, size_t i) {
  const std::string& t = w[i];
  float f = 0;
  long long n = 0;
  if (t.size() > 2 && t[0] == 'k' && (t[1] == '+' || t[1] == '-')) {
    return engine::keyFromName(t.substr(2)) == engine::Key::None ? "unknown key '" + t.substr(2) + "'" : "";
  }
  if (t.size() == 3 && t[0] == 'b' && (t[1] == '+' || t[1] == '-')) {
    return t[2] >= '0' && t[2] <= '2' ? "" : "unknown mouse button in '" + t + "'";
  }
  if (t == "m" || t == "s" || (t.size() > 2 && t[0] == 't' && (t[1] == '+' || t[1] == '~' || t[1] == '-' || t[1] == '!'))) {
    if (i + 2 >= w.size()) return "'" + t + "' needs two numbers";
    if (t == "s") {
      if (!parseInt(w[i + 1], 64, 8192, n) || !parseInt(w[i + 2], 64, 8192, n)) return "bad screen size";
      return "";
    }
    if (t[0] == 't' && !parseInt(t.substr(2), 1, 1000000, n)) return "bad finger id in '" + t + "'";
    if (!parseCoordinate(w[i + 1], f) || !parseCoordinate(w[i + 2], f)) return "bad position after '" + t + "'";
    return "";
  }
  return "unknown token '" + t + "'";
}

std::string number(float v) { return engine::toText(v); }

// The tokens for a button's changes this frame, in the order they happened.
void buttonTokens(const engine::ButtonControl& c, const std::string& down, const std::string& up,
                  std::vector<std::string>& out) {
  if (!c.pressedThisFrame && !c.releasedThisFrame) return;
  // Both flags can be set in one frame, and the final state tells the order: a held key let go and
  // pressed again ends down and gives up then down, a quick tap ends up and gives down then up.
  // Further changes within the frame are not told apart.
  if (c.pressed) {
    if (c.releasedThisFrame) out.push_back(up);
    out.push_back(down);
  } else {
    if (c.pressedThisFrame) out.push_back(down);
    out.push_back(up);
  }
}
}  // namespace

// --- the file ------------------------------------------------------------------

bool Replay::read(const std::string& text, Replay& out, std::string& error) {
  // Starts from the header's defaults, so a file may omit the seed, screen and mouse-as-touch
  // lines. After a failure out may hold the part read so far.
  out = Replay{};
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool magic = false, ended = false, levelSeen = false;
  // Below 0, so that frame 0 passes the increasing-order test and "end 0" is accepted for a
  // recording without input.
  int lastFrame = -1;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!magic) {
      // The magic line has to be the very first one; comments and blank lines are skipped only
      // after it.
      if (line != kMagic) return fail("not a replay (it must start with \"" + std::string(kMagic) + "\")");
      magic = true;
      continue;
    }
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (ended) return fail("nothing may follow the \"end\" line");
    long long n = 0, m = 0;
    if (w[0] == "level") {
      // -1: a recording of the whole game, from its first scene.
      if (w.size() != 2 || !parseInt(w[1], -1, 99, n)) return fail("\"level\" needs a level number -1 to 99");
      out.header.level = static_cast<int>(n);
      levelSeen = true;
    } else if (w[0] == "seed") {
      if (w.size() != 2 || !parseInt(w[1], 0, 9000000000000000000LL, n)) return fail("\"seed\" needs a whole number");
      out.header.seed = static_cast<unsigned long long>(n);
    } else if (w[0] == "screen") {
      if (w.size() != 3 || !parseInt(w[1], 64, 8192, n) || !parseInt(w[2], 64, 8192, m))
        return fail("\"screen\" needs a width and a height of 64 to 8192 pixels");
      out.header.width = static_cast<int>(n);
      out.header.height = static_cast<int>(m);
    } else if (w[0] == "mouse-as-touch") {
      if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return fail("\"mouse-as-touch\" needs 0 or 1");
      out.header.mouseAsTouch = w[1] == "1";
    } else if (w[0] == "end") {
      // If the last input was on frame 95, "end 95" is refused and "end 96" is the least allowed,
      // since the count must include frame 95 itself.
      if (w.size() != 2 || !parseInt(w[1], 0, kMaxFrames, n) || n <= lastFrame)
        return fail("\"end\" needs the number of frames, more than the last frame with input");
      out.length = static_cast<int>(n);
      ended = true;
    } else {
      if (!parseInt(w[0], 0, kMaxFrames - 1, n)) return fail("a frame number or a header word is expected, not '" + w[0] + "'");
      if (n <= lastFrame) return fail("frames must come in increasing order");
      lastFrame = static_cast<int>(n);
      if (w.size() < 2) return fail("a frame line needs at least one change");
      std::vector<std::string>& tokens = out.frames[lastFrame];
      for (size_t i = 1; i < w.size(); ++i) {
        std::string why = checkToken(w, i);
        if (!why.empty()) return fail(why);
        int args = argumentCount(w[i]);
        // Copies the token with its arguments, which checkToken has found to be present. For m 640
        // 320 this pushes three words, then i moves on by two and the loop's own step does the
        // rest.
        for (int a = 0; a <= args; ++a) tokens.push_back(w[i + static_cast<size_t>(a)]);
        i += static_cast<size_t>(args);
      }
    }
  }
  if (!magic) {
    error = "the file is empty";
    return false;
  }
  if (!ended) return fail("the \"end\" line is missing (was the recording cut short?)");
  if (!levelSeen) {
    error = "the replay does not say which level it plays (\"level N\")";
    return false;
  }
  return true;
}

bool Replay::load(const std::string& path, Replay& out, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, n);
    // Checked after each block, so the text passes 64 MiB by at most one buffer before the file is
    // given up.
    if (text.size() > 64u * 1024u * 1024u) {
      std::fclose(f);
      error = path + " is too large to be a replay";
      return false;
    }
  }
  std::fclose(f);
  if (!read(text, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// --- recording -----------------------------------------------------------------

ReplayRecorder::~ReplayRecorder() { stop(); }

bool ReplayRecorder::start(engine::World& world, const std::string& path, const ReplayHeader& header,
                           std::string& error) {
  stop();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write " + path;
    return false;
  }
  std::fprintf(file_, "%s\nlevel %d\nseed %llu\nscreen %d %d\nmouse-as-touch %d\n", kMagic, header.level,
               header.seed, header.width, header.height, header.mouseAsTouch ? 1 : 0);
  world_ = &world;
  frame_ = 0;
  mouseAsTouch_ = header.mouseAsTouch;
  // Makes the first sample write the mouse's position even if it never moves, so that playback
  // starts from the same place.
  mouseSeen_ = false;
  width_ = header.width;
  height_ = header.height;
  // The input system's own frame-start step must come first: it exists
  // before this hook is added.
  engine::InputSystem::current();
  hook_ = world.addHook(engine::Phase::FrameStart, [this] { onFrameStart(); });
  return true;
}

void ReplayRecorder::stop() {
  if (!file_) return;
  if (world_) world_->removeHook(hook_);
  // frame_ is already one past the last frame started, so it is the number of frames: after frames
  // 0 to 9 this writes "end 10", which read accepts as greater than the last frame line.
  std::fprintf(file_, "end %d\n", frame_);
  std::fclose(file_);
  file_ = nullptr;
  world_ = nullptr;
}

// Remembers the screen size and mouse position it last wrote, so a second call in the same frame
// leaves those tokens out, while button changes would be repeated. The size goes first because
// apply works in order and so resizes before it queues positions.
std::vector<std::string> ReplayRecorder::sample() {
  std::vector<std::string> out;
  if (engine::Screen::width() != width_ || engine::Screen::height() != height_) {
    width_ = engine::Screen::width();
    height_ = engine::Screen::height();
    out.insert(out.end(), {"s", std::to_string(width_), std::to_string(height_)});
  }
  engine::InputSystem& input = engine::InputSystem::current();
  if (engine::Keyboard* k = input.keyboard()) {
    for (int i = 1; i < engine::kKeyCount; ++i) {
      const auto key = static_cast<engine::Key>(i);
      const std::string name = engine::keyName(key);
      buttonTokens(k->control(key), "k+" + name, "k-" + name, out);
    }
  }
  if (engine::Mouse* m = input.mouse()) {
    if (!mouseSeen_ || m->position() != mouse_) {
      mouse_ = m->position();
      mouseSeen_ = true;
      out.insert(out.end(), {"m", number(mouse_.x), number(mouse_.y)});
    }
    for (int b = 0; b < 3; ++b) {
      const std::string n = std::to_string(b);
      buttonTokens(m->button(static_cast<engine::MouseButton>(b)), "b+" + n, "b-" + n, out);
    }
  }
  if (engine::Touchscreen* t = input.touchscreen()) {
    for (const engine::TouchControl& c : t->touches()) {
      // A touch the mouse plays comes back from the mouse on its own.
      if (c.touchId == 0 || (mouseAsTouch_ && c.touchId == engine::InputSystem::kMouseTouchId)) continue;
      const char* kind = nullptr;
      switch (c.phase) {
        case engine::TouchPhase::Began: kind = "t+"; break;
        case engine::TouchPhase::Moved: kind = "t~"; break;
        case engine::TouchPhase::Ended: kind = "t-"; break;
        case engine::TouchPhase::Canceled: kind = "t!"; break;
        default: break;
      }
      if (kind) out.insert(out.end(), {kind + std::to_string(c.touchId), number(c.position.x), number(c.position.y)});
    }
  }
  return out;
}

void ReplayRecorder::onFrameStart() {
  if (beacon_) {
    std::fprintf(beacon_, "frame %d\n", frame_);
    // Flushed at once, or the line could sit in the buffer until long after the frame it
    // announces.
    std::fflush(beacon_);
  }
  std::vector<std::string> tokens = sample();
  if (!tokens.empty() && file_) {
    std::string line = std::to_string(frame_);
    for (const std::string& t : tokens) line += " " + t;
    std::fprintf(file_, "%s\n", line.c_str());
  }
  ++frame_;
}

// --- playing -------------------------------------------------------------------

ReplayPlayer::~ReplayPlayer() { detach(); }

void ReplayPlayer::attach(engine::World& world) {
  detach();
  world_ = &world;
  frame_ = 0;
  // The hook first runs at the end of frame 0, too late for that frame's own input, so it is
  // queued here.
  queue(0);
  hook_ = world.addHook(engine::Phase::EndOfFrame, [this] {
    ++frame_;
    queue(frame_);
  });
}

void ReplayPlayer::detach() {
  if (world_) world_->removeHook(hook_);
  world_ = nullptr;
}

void ReplayPlayer::queue(int frame) {
  auto it = replay_.frames.find(frame);
  if (it != replay_.frames.end()) apply(it->second);
}

// Expects tokens in the form checkToken passes, since it reads w[i + 1] and w[i + 2] untested. A
// key or button change is dropped when its device is absent.
void ReplayPlayer::apply(const std::vector<std::string>& w) {
  engine::InputSystem& input = engine::InputSystem::current();
  for (size_t i = 0; i < w.size(); ++i) {
    const std::string& t = w[i];
    if (t[0] == 'k' && input.keyboard()) {
      input.keyboard()->queueKey(engine::keyFromName(t.substr(2)), t[1] == '+');
    } else if (t[0] == 'b' && input.mouse()) {
      input.mouse()->queueButton(static_cast<engine::MouseButton>(t[2] - '0'), t[1] == '+');
    } else if (t == "m") {
      // The mouse is tested inside the branch so that the two numbers are skipped even without
      // one; otherwise they would be taken for tokens.
      if (input.mouse()) input.mouse()->queueMove({std::strtof(w[i + 1].c_str(), nullptr), std::strtof(w[i + 2].c_str(), nullptr)});
      i += 2;
    } else if (t == "s") {
      engine::Screen::setSize(std::atoi(w[i + 1].c_str()), std::atoi(w[i + 2].c_str()));
      i += 2;
    } else if (t[0] == 't') {
      engine::TouchPhase phase = t[1] == '+' ? engine::TouchPhase::Began
                                 : t[1] == '~' ? engine::TouchPhase::Moved
                                 : t[1] == '-' ? engine::TouchPhase::Ended
                                               : engine::TouchPhase::Canceled;
      // A finger recording can thus play where no touchscreen is present: the first touch token
      // switches one on.
      if (!input.touchscreen()) input.setTouchscreenPresent(true);
      if (engine::Touchscreen* ts = input.touchscreen())
        ts->queueTouch(std::atoi(t.c_str() + 2), phase,
                       {std::strtof(w[i + 1].c_str(), nullptr), std::strtof(w[i + 2].c_str(), nullptr)});
      i += 2;
    }
  }
}

}  // namespace app
