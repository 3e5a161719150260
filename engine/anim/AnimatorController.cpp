/*
 * Turns JSON into controllers whose states, clips and parameters refer to one another by index, so
 * that playing them needs no search by name. load finds and parses a file and keeps the result
 * under the requested path, while fromJson takes a parsed document; both hand the work to read.
 * That goes through parameters, clips, state names, state contents, any-state transitions and the
 * default state in this order, because the later parts look up the earlier ones. Faulty parts are
 * logged and left out or given a default, and only a root that is no object fails the whole. The
 * current world's cache owns the controllers; callers get plain pointers.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"

namespace engine {

using json = nlohmann::json;

namespace {

// Controllers point at the sprites of their clips, which belong to the
// world's resources, so they belong to the world too.
struct Cache : WorldService {
  explicit Cache(World&) {}
  // Keyed by the path asked for, not by the file that was found.
  std::map<std::string, std::unique_ptr<AnimatorController>> loaded;
  // Held by pointer so that addresses already handed out stay valid when the vector grows.
  std::vector<std::unique_ptr<AnimatorController>> made;  // fromJson
};
Cache& cache() { return World::current().service<Cache>(); }

void fault(const std::string& file, const std::string& message) { Log::error(file + ": " + message); }

// A member of the wrong type counts as absent, without a message: "loop": 0 gives the fallback.
bool readBool(const json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A text member, or `fallback` when it is absent; false when it is there
// but not a text.
bool readText(const json& j, const char* key, const std::string& fallback, std::string& out) {
  auto it = j.find(key);
  if (it == j.end()) {
    out = fallback;
    return true;
  }
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

// Failures are not cached, so the next call with the same path looks for the file again.
const AnimatorController* AnimatorController::load(const std::string& path) {
  Cache& c = cache();
  auto it = c.loaded.find(path);
  if (it != c.loaded.end()) return it->second.get();
  std::string file;
  // For "hero" this tries hero.controller.json, then hero.json, then hero itself; the first one
  // found is used.
  for (const std::string& candidate : {path + ".controller.json", path + ".json", path}) {
    file = Resources::findFile(candidate);
    if (!file.empty()) break;
  }
  std::string text;
  if (file.empty() || !Resources::readFile(file, text)) {
    Resources::reportMissing("animator controller", path);
    return nullptr;
  }
  // Bad JSON gives a discarded value, which is no object, so read reports it and fails.
  json root = json::parse(text, nullptr, false);
  auto controller = std::make_unique<AnimatorController>();
  controller->path_ = path;
  if (!controller->read(root, file)) return nullptr;
  // Taken before the move, which leaves `controller` empty.
  AnimatorController* raw = controller.get();
  c.loaded[path] = std::move(controller);
  return raw;
}

// The path serves as a label only: two calls with the same one make two controllers, and load
// finds neither.
const AnimatorController* AnimatorController::fromJson(const std::string& path, const json& root) {
  auto controller = std::make_unique<AnimatorController>();
  controller->path_ = path;
  if (!controller->read(root, path)) return nullptr;
  AnimatorController* raw = controller.get();
  cache().made.push_back(std::move(controller));
  return raw;
}

// Pointers from load are dead after this, so no animator may still use one. Controllers made by
// fromJson stay.
void AnimatorController::clearCache() { cache().loaded.clear(); }

int AnimatorController::findParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// State names are not checked for duplicates; the first one with the name is found.
int AnimatorController::findState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Appends to the lists, so it must run once, on a fresh controller.
bool AnimatorController::read(const json& root, const std::string& file) {
  if (!root.is_object()) {
    fault(file, "an animator controller must be a JSON object");
    return false;
  }
  if (auto it = root.find("parameters"); it != root.end() && it->is_array()) {
    for (const json& p : *it) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
        fault(file, "a parameter needs a \"name\"");
        continue;
      }
      Parameter param;
      param.name = p["name"].get<std::string>();
      std::string type;
      if (!readText(p, "type", "Bool", type)) {
        fault(file, "parameter '" + param.name + "': the type must be a text (Bool or Trigger)");
        continue;
      }
      if (type == "Trigger" || type == "trigger") {
        param.type = ParameterType::Trigger;
      } else if (type != "Bool" && type != "bool") {
        fault(file, "parameter '" + param.name + "': unknown type '" + type + "' (Bool or Trigger)");
        continue;
      }
      // A trigger starts unset whatever its "default" says.
      param.defaultValue = param.type == ParameterType::Bool && readBool(p, "default", false);
      if (findParameter(param.name) >= 0) {
        fault(file, "parameter '" + param.name + "' is declared twice; the first one is kept");
        continue;
      }
      parameters_.push_back(std::move(param));
    }
  }
  if (auto it = root.find("clips"); it != root.end() && it->is_object())
    for (auto c = it->begin(); c != it->end(); ++c) readClip(c.value(), c.key(), file);

  const json* states = root.contains("states") && root["states"].is_array() ? &root["states"] : nullptr;
  // Only logged: the controller still loads, with -1 as its default state.
  if (!states || states->empty()) fault(file, "the controller has no states");
  if (states) {
    // Names first, so transitions may point at states further down.
    for (const json& s : *states) {
      // An entry is added even for a faulty state, because the second pass pairs states_[i] with
      // the i-th JSON entry.
      State state;
      if (s.is_object() && s.contains("name") && s["name"].is_string()) state.name = s["name"].get<std::string>();
      if (state.name.empty()) fault(file, "a state needs a \"name\"");
      states_.push_back(std::move(state));
    }
    for (size_t i = 0; i < states->size(); ++i) {
      const json& s = (*states)[i];
      // The reference stays valid because states_ no longer grows; readClip only adds to clips_.
      State& state = states_[i];
      if (!s.is_object()) continue;
      if (auto c = s.find("clip"); c != s.end()) {
        if (c->is_string()) {
          std::string name = c->get<std::string>();
          // The search runs on after a match, so the last clip of that name wins. Clips written
          // inside earlier states are found too, under the name of their state.
          for (size_t k = 0; k < clips_.size(); ++k)
            if (clips_[k].name == name) state.clip = static_cast<int>(k);
          if (state.clip < 0) fault(file, "state '" + state.name + "': no clip named '" + name + "'");
        } else {
          // A clip written in place takes the name of its state; if it is faulty the index is -1
          // and the state has no clip.
          state.clip = readClip(*c, state.name, file);
        }
      }
      if (auto sp = s.find("speed"); sp != s.end() && !jsonToFloat(*sp, state.speed))
        fault(file, "state '" + state.name + "': speed must be a number; 1 is used");
      if (auto t = s.find("transitions"); t != s.end())
        readTransitions(*t, states_[i].transitions, "state '" + states_[i].name + "'", file);
    }
  }
  // Has to follow the states, as the targets are looked up by name.
  if (auto it = root.find("anyState"); it != root.end()) readTransitions(*it, anyState_, "any state", file);

  defaultState_ = states_.empty() ? -1 : 0;
  if (auto d = root.find("defaultState"); d != root.end() && d->is_string()) {
    int found = findState(d->get<std::string>());
    if (found >= 0)
      defaultState_ = found;
    else
      fault(file, "default state '" + d->get<std::string>() + "' does not exist; the first state is used");
  }
  return true;
}

// Returns the index of the new clip in clips_, or -1. The frame rate, the length and the events
// must be read in this order, since each is used by the next.
int AnimatorController::readClip(const json& j, const std::string& name, const std::string& file) {
  if (!j.is_object()) {
    fault(file, "clip '" + name + "' must be an object");
    return -1;
  }
  Clip clip;
  clip.name = name;
  if (auto f = j.find("frames"); f != j.end() && f->is_array()) {
    // An entry that is not a text is left out, so later frames move down one place and the
    // computed length gets shorter.
    for (const json& frame : *f) {
      if (frame.is_string())
        clip.frames.push_back(Sprite::loadForContent(frame.get<std::string>()));
      else
        fault(file, "clip '" + name + "': frames are sprite paths");
    }
  }
  if (auto r = j.find("frameRate"); r != j.end()) {
    float rate = 0;
    // At least one frame a day: below that the clip's length is no number.
    if (jsonToFloat(*r, rate) && rate >= 1e-5f)
      clip.frameRate = rate;
    else
      fault(file, "clip '" + name + "': frameRate must be above 0; 12 is used");
  }
  clip.loop = readBool(j, "loop", true);
  // 6 frames at 12 per second make 0.5 s.
  clip.length = static_cast<float>(clip.frames.size()) / clip.frameRate;
  // An explicit length replaces that one: with length 1, those 6 frames in a non-looping clip hold
  // the last frame for the second half.
  if (auto l = j.find("length"); l != j.end()) {
    float length = 0;
    if (jsonToFloat(*l, length) && length >= 0)
      clip.length = length;
    else
      fault(file, "clip '" + name + "': length must be a number not below 0; the frames' length is used");
  }
  if (auto e = j.find("events"); e != j.end() && e->is_array()) {
    for (const json& ev : *e) {
      if (!ev.is_object() || !ev.contains("function") || !ev["function"].is_string()) {
        fault(file, "clip '" + name + "': an event needs a \"function\"");
        continue;
      }
      Event event;
      event.function = ev["function"].get<std::string>();
      if (auto t = ev.find("string"); t != ev.end() && t->is_string()) event.text = t->get<std::string>();
      float at = 0;
      // "frame" goes before "time" when both are given; frame 3 at 12 per second becomes 0.25 s.
      if (ev.contains("frame") && jsonToFloat(ev["frame"], at))
        event.time = at / clip.frameRate;
      else if (ev.contains("time") && jsonToFloat(ev["time"], at))
        event.time = at;
      if (event.time < 0 || event.time > clip.length + 1e-6f) {
        fault(file, "clip '" + name + "': event '" + event.function + "' lies outside the clip; it is moved inside");
        // A non-looping clip's time stops at its length, so an event beyond it would not come due.
        event.time = std::clamp(event.time, 0.0f, clip.length);
      }
      clip.events.push_back(std::move(event));
    }
    // The animator calls events in list order. The stable sort keeps the file's order for events
    // at the same time.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }
  clips_.push_back(std::move(clip));
  return static_cast<int>(clips_.size()) - 1;
}

// The order of the list is kept and matters: the animator takes the first transition that holds.
void AnimatorController::readTransitions(const json& list, std::vector<Transition>& out, const std::string& where,
                                         const std::string& file) {
  if (!list.is_array()) {
    fault(file, where + ": transitions must be a list");
    return;
  }
  for (const json& t : list) {
    if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
      fault(file, where + ": a transition needs \"to\"");
      continue;
    }
    Transition tr;
    std::string to = t["to"].get<std::string>();
    tr.target = findState(to);
    if (tr.target < 0) {
      fault(file, where + ": transition to unknown state '" + to + "' is left out");
      continue;
    }
    // One unknown parameter drops the whole transition, as leaving out just that condition would
    // let it fire more easily.
    bool ok = true;
    if (auto c = t.find("conditions"); c != t.end() && c->is_array()) {
      for (const json& cond : *c) {
        std::string param;
        if (!cond.is_object() || !readText(cond, "parameter", "", param)) param.clear();
        Condition condition;
        condition.parameter = findParameter(param);
        if (condition.parameter < 0) {
          fault(file, where + ": transition to '" + to + "' tests unknown parameter '" + param + "'; it is left out");
          ok = false;
          break;
        }
        // Without "equals" the condition asks for true, so naming the parameter is enough.
        condition.equals = readBool(cond, "equals", true);
        tr.conditions.push_back(condition);
      }
    }
    if (auto e = t.find("exitTime"); e != t.end() && e->is_number()) {
      // If the number does not fit a float, the transition is kept but loses its exit time.
      tr.hasExitTime = jsonToFloat(*e, tr.exitTime);
      if (!tr.hasExitTime) fault(file, where + ": transition to '" + to + "': exitTime must be a number a float holds");
    }
    // The animator reads this only for any-state transitions; a state's own transition may lead
    // back to itself without it.
    tr.canTransitionToSelf = readBool(t, "canTransitionToSelf", false);
    if (!ok) continue;
    // Only a warning; the transition is still added below.
    if (tr.conditions.empty() && !tr.hasExitTime)
      fault(file, where + ": transition to '" + to + "' has no condition and no exit time; it fires at once");
    out.push_back(std::move(tr));
  }
}

}  // namespace engine
