/*
 * Turns text commands from a file or pipe into the state of an SDL virtual game controller. Each
 * poll() first lets go of the buttons tapped in the previous one, then drains the file, cuts it
 * into lines and hands each to apply(), which looks the names up in two tables and sets a button
 * or axis. The pad's SDL handles, the file descriptor and unfinished input live in State, and
 * plugging in and out leaves the descriptor open. Where SDL or the system lacks support, a second
 * set of definitions makes open() fail with a reason.
 */
#include "engine/sdl/VirtualPad.hpp"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define GRENDIVAR_VIRTUAL_PAD_FILES 1
#endif

namespace engine::sdl {

#if SDL_VERSION_ATLEAST(2, 24, 0) && defined(GRENDIVAR_VIRTUAL_PAD_FILES)

namespace {
// Names must match exactly, in lower case; a name found in neither table makes apply() return
// false.
const std::pair<const char*, SDL_GameControllerButton> kButtons[] = {
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"leftstick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"rightstick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"dpup", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpdown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpleft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpright", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};
const std::pair<const char*, SDL_GameControllerAxis> kAxes[] = {
    {"leftx", SDL_CONTROLLER_AXIS_LEFTX},           {"lefty", SDL_CONTROLLER_AXIS_LEFTY},
    {"rightx", SDL_CONTROLLER_AXIS_RIGHTX},         {"righty", SDL_CONTROLLER_AXIS_RIGHTY},
    {"lefttrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT}, {"righttrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};
}  // namespace

struct VirtualPad::State {
  int fd = -1;
  std::string pending;        // a line not yet complete
  int deviceIndex = -1;
  SDL_JoystickID instance = -1;
  SDL_Joystick* joystick = nullptr;
  std::vector<int> tapped;    // buttons to let go at the next poll

  // Plugging in a pad that is already in succeeds and changes nothing. The joystick pointer is the
  // mark of being plugged in, and it is set only once both attaching and opening have worked.
  bool plug(std::string& error) {
    if (joystick) return true;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex < 0) {
      error = SDL_GetError();
      return false;
    }
    joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick) {
      error = SDL_GetError();
      // Without this a device nobody holds open would stay in SDL's list after the failure.
      SDL_JoystickDetachVirtual(deviceIndex);
      deviceIndex = -1;
      return false;
    }
    instance = SDL_JoystickInstanceID(joystick);
    return true;
  }
  void unplug() {
    if (!joystick) return;
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    // The index may have moved since: find the pad by its instance.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
    deviceIndex = -1;
    // Taps still waiting for release belong to the pad just removed, so they must not reach one
    // plugged in later.
    tapped.clear();
  }
};

std::unique_ptr<VirtualPad> VirtualPad::open(const std::string& path, std::string& error) {
  std::unique_ptr<VirtualPad> pad(new VirtualPad());
  pad->state_ = std::make_unique<State>();
  // Without O_NONBLOCK opening a pipe would wait for its writer.
  pad->state_->fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (pad->state_->fd < 0) {
    error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  // Returning null destroys the pad, and its destructor closes the descriptor opened above.
  if (!pad->state_->plug(error)) return nullptr;
  Log::info("Input: a virtual pad reads " + path);
  return pad;
}

VirtualPad::~VirtualPad() {
  if (!state_) return;
  state_->unplug();
  if (state_->fd >= 0) ::close(state_->fd);
}

bool VirtualPad::plugged() const { return state_ && state_->joystick; }

void VirtualPad::poll() {
  State& s = *state_;
  // Releasing here, before new lines are read, keeps a tapped button down from one poll to the
  // next. Two taps of the same button read in a single poll therefore merge into one press.
  if (s.joystick)
    for (int b : s.tapped) SDL_JoystickSetVirtualButton(s.joystick, b, 0);
  s.tapped.clear();
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(s.fd, buffer, sizeof buffer);
    if (n <= 0) break;  // nothing now, or no writer (a pipe's end): look again next frame
    s.pending.append(buffer, static_cast<size_t>(n));
  }
  // Only whole lines are taken: after "tap a\npre" the tap is carried out and "pre" waits in
  // pending for its remaining characters.
  for (size_t nl; (nl = s.pending.find('\n')) != std::string::npos;) {
    std::string line = s.pending.substr(0, nl);
    s.pending.erase(0, nl + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Compared after apply() to notice a line that plugged the pad in. The lines behind it stay in
    // pending and are carried out by the next poll, even if nothing new is read then.
    const bool wasPlugged = s.joystick != nullptr;
    if (!line.empty() && !apply(line)) Log::warning("Input: the virtual pad cannot read '" + line + "'");
    // Just plugged in: the game meets the pad before anything is pressed on it.
    if (!wasPlugged && s.joystick) break;
  }
}

bool VirtualPad::apply(const std::string& line) {
  State& s = *state_;
  std::istringstream in(line);
  std::string word, name;
  in >> word;
  if (word == "plug") {
    std::string error;
    if (!s.plug(error)) Log::warning("Input: the virtual pad cannot be plugged in: " + error);
    return true;
  }
  if (word == "unplug") {
    s.unplug();
    return true;
  }
  // Known commands count as readable while the pad is out, so they bring no warning; their button
  // or axis names are not checked. Other words still return false.
  if (!s.joystick) return word == "press" || word == "release" || word == "tap" || word == "axis";  // pulled out: ignored
  in >> name;
  if (word == "press" || word == "release" || word == "tap") {
    for (const auto& [n, b] : kButtons) {
      if (name != n) continue;
      SDL_JoystickSetVirtualButton(s.joystick, b, word == "release" ? 0 : 1);
      if (word == "tap") s.tapped.push_back(b);
      return true;
    }
    return false;
  }
  if (word == "axis") {
    float v = 0;
    if (!(in >> v)) return false;
    // Values outside the range are clamped rather than refused, so "axis leftx 3" acts as 1.
    v = v < -1 ? -1 : v > 1 ? 1 : v;
    for (const auto& [n, a] : kAxes) {
      if (name != n) continue;
      // SDL counts the sticks' y downwards; the commands count it upwards.
      if (a == SDL_CONTROLLER_AXIS_LEFTY || a == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
      // Scales to SDL's signed 16-bit range, cutting off the fraction: "axis lefty 0.5" is flipped
      // to -0.5 and set as -16383. Using 32767 for both signs keeps 1 from overflowing.
      SDL_JoystickSetVirtualAxis(s.joystick, a, static_cast<Sint16>(v * 32767.0f));
      return true;
    }
    return false;
  }
  return false;
}

#else  // no virtual joysticks in this SDL, or no pipes to read

// An empty State still has to be defined here, because the unique_ptr member needs a complete type
// where the destructor is compiled.
struct VirtualPad::State {};

std::unique_ptr<VirtualPad> VirtualPad::open(const std::string&, std::string& error) {
  error = "virtual pads need SDL 2.24 or later on a system with named pipes";
  return nullptr;
}
VirtualPad::~VirtualPad() = default;
void VirtualPad::poll() {}
bool VirtualPad::apply(const std::string&) { return false; }
bool VirtualPad::plugged() const { return false; }

#endif

}  // namespace engine::sdl
