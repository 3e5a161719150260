// The board's first lesson: until the robot has been built once, a hand
// shows how, dragging a faint copy of a part from the claw that holds it into
// its outline, again and again, until the player picks up a claw. It takes
// no pointer and draws nothing once the lesson is over.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/ui/Image.hpp"
#include "game/robotgame/src/assemble/AssembleRobot.hpp"

class uiBoardHint : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiBoardHint)

 public:
  engine::Ref<AssembleRobot> board;
  engine::Ref<engine::GameObject> hand;  // its sprite's pivot is the fingertip
  engine::Ref<engine::Image> ghost;      // the part the hand carries
  float strokeTime = 1.8f;               // seconds of one showing

  // Whether the lesson is due: no progress yet, or the board never completed.
  static bool isDue();
  bool showing() const { return showing_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnZhuaziStartDrag(engine::Object* sender, engine::EventArgs& e);

  static void declare(engine::TypeBuilder<uiBoardHint>& t);

 private:
  void stop();
  void hide();
  // The claw the lesson starts from: one whose part has an open outline.
  Zhuazi* teachingClaw() const;

  bool showing_ = false;
  bool subscribed_ = false;
  float clock_ = 0;
};
