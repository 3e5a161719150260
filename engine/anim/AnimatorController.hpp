// An animator's state machine, read from content ("anim/Robot" reads
// "anim/Robot.controller.json"):
//
//   {
//     "parameters": [ {"name": "isWalking", "type": "Bool", "default": false},
//                     {"name": "isAttacking", "type": "Trigger"} ],
//     "clips": {                       // shared clips, named (optional)
//       "Idle": {"frames": ["robot/idle0", "robot/idle1"], "frameRate": 8, "loop": true}
//     },
//     "defaultState": "Idle",          // else the first state
//     "states": [
//       {"name": "Idle", "clip": "Idle", "speed": 1,
//        "transitions": [ {"to": "Attack", "conditions": [{"parameter": "isAttacking"}]},
//                         {"to": "Walk", "conditions": [{"parameter": "isWalking", "equals": true}]} ]},
//       {"name": "Attack",
//        "clip": {"frames": [...], "frameRate": 12, "loop": false,
//                 "events": [{"frame": 2, "function": "EventOnAttackStart"},
//                            {"time": 0.25, "function": "SetJumpAttackingFalse"},
//                            {"frame": 3, "function": "Play", "string": "audio/fx/step"}]},
//        "transitions": [ {"to": "Idle", "exitTime": 1.0} ]}
//     ],
//     "anyState": [ {"to": "Hit", "conditions": [...], "canTransitionToSelf": false} ]
//   }
//
// A clip lasts frames / frameRate seconds unless it gives "length". A
// condition on a trigger holds while the trigger is set; on a bool, while
// it equals "equals" (true when left out). A transition with "exitTime" also
// waits until the state's normalised time reaches it (1 = the clip's end; in
// a looping clip an exit time below 1 comes round once per loop). Any-state
// transitions are tried before the current state's own, in file order.
// Faults in the file are logged with the file name and leave out the piece
// that is wrong; the rest of the controller still works.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.hpp"

namespace engine {

class AnimatorController : public Asset {
 public:
  static const char* assetTypeName() { return "AnimatorController"; }
  // Null (and one log line) when the file is missing or not a controller.
  static const AnimatorController* load(const std::string& path);
  // A controller from JSON in memory (tests, tools); kept while the world lives.
  static const AnimatorController* fromJson(const std::string& path, const nlohmann::json& root);
  // Forgets loaded controllers (tests that write content files).
  static void clearCache();

  enum class ParameterType { Bool, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultValue = false;
  };
  struct Event {
    float time = 0;  // seconds into the clip
    std::string function;
    // An operation that takes a string gets this ("string" in the file),
    // e.g. the sound a step makes; others are called without it.
    std::string text;
  };
  struct Clip {
    std::string name;
    std::vector<const Sprite*> frames;
    float frameRate = 12;
    float length = 0;  // seconds
    bool loop = true;
    std::vector<Event> events;  // in time order
  };
  struct Condition {
    int parameter = -1;
    bool equals = true;  // bools only
  };
  struct Transition {
    int target = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;  // any-state transitions only
  };
  struct State {
    std::string name;
    int clip = -1;  // -1: no clip (nothing drawn, no time limit)
    float speed = 1;
    std::vector<Transition> transitions;
  };

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<Clip>& clips() const { return clips_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }
  int findParameter(const std::string& name) const;
  int findState(const std::string& name) const;

 private:
  bool read(const nlohmann::json& root, const std::string& file);
  int readClip(const nlohmann::json& j, const std::string& name, const std::string& file);
  void readTransitions(const nlohmann::json& list, std::vector<Transition>& out, const std::string& where,
                       const std::string& file);

  std::vector<Parameter> parameters_;
  std::vector<Clip> clips_;
  std::vector<State> states_;
  std::vector<Transition> anyState_;
  int defaultState_ = -1;
};

}  // namespace engine
