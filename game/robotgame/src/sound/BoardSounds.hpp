// The assembly board's sounds from its claws' events: a claw grabbed, a
// claw fetching a new part, and a drop that placed nothing (the claw still
// holds its part once the board has judged the drop), and the completion
// jingle half a second after the last part is placed (OnLevelComplete: the
// music stops at once, the last part's snap is heard, then the fanfare). A part that snaps into its outline is heard from the board's spark
// (a SoundCue).
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/schedule/Event.hpp"

class Zhuazi;

class BoardSounds : public engine::Behaviour {
  GRENDIVAR_COMPONENT(BoardSounds)

 public:
  void OnZhuaziStartDrag(engine::Object* sender, engine::EventArgs& e);
  void OnZhuaziStopDrag(engine::Object* sender, engine::EventArgs& e);
  void OnZhuaziGetNewPart(engine::Object* sender, engine::EventArgs& e);
  void OnLevelComplete(engine::Object* sender, engine::EventArgs& e);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void declare(engine::TypeBuilder<BoardSounds>& t);

 public:
  static constexpr float jingleDelay = 0.5f;  // seconds of real time

 private:
  engine::Ref<Zhuazi> dropped_;  // let go this frame, judged by LateUpdate
  float jingleIn_ = 0;           // > 0: the completion jingle is due
};
