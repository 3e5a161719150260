/*
 * Listens to the board's events while enabled. A grab and a fetched part sound at once, but a drop
 * and the completion only leave a note in dropped_ and jingleIn_, which LateUpdate settles later.
 * The drop waits because its outcome is read from the claw after the board has handled it.
 */
#include "game/robotgame/src/sound/BoardSounds.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/assemble/Zhuazi.hpp"

GRENDIVAR_DEFINE_COMPONENT(BoardSounds, engine::Behaviour)

void BoardSounds::declare(engine::TypeBuilder<BoardSounds>&) {}

void BoardSounds::OnEnable() {
  GameEventRobotGame::OnZhuaziStartDrag.add(this, &BoardSounds::OnZhuaziStartDrag);
  GameEventRobotGame::OnZhuaziStopDrag.add(this, &BoardSounds::OnZhuaziStopDrag);
  GameEventRobotGame::OnZhuaziGetNewPart.add(this, &BoardSounds::OnZhuaziGetNewPart);
  GameEventRobotGame::OnLevelComplete.add(this, &BoardSounds::OnLevelComplete);
}

// Mirrors OnEnable entry for entry; a handler left behind would still be called while disabled and
// be added a second time on the next enabling.
void BoardSounds::OnDisable() {
  GameEventRobotGame::OnZhuaziStartDrag.remove(this, &BoardSounds::OnZhuaziStartDrag);
  GameEventRobotGame::OnZhuaziStopDrag.remove(this, &BoardSounds::OnZhuaziStopDrag);
  GameEventRobotGame::OnZhuaziGetNewPart.remove(this, &BoardSounds::OnZhuaziGetNewPart);
  GameEventRobotGame::OnLevelComplete.remove(this, &BoardSounds::OnLevelComplete);
}

void BoardSounds::OnZhuaziStartDrag(engine::Object*, engine::EventArgs&) {
  engine::EffectOptions o;
  o.pitchJitter = 0.04f;
  engine::Audio::current().playEffect("audio/fx/claw-grab", o);
}

void BoardSounds::OnZhuaziStopDrag(engine::Object* sender, engine::EventArgs&) {
  // The cast gives null for a sender that is not a Zhuazi, and LateUpdate then stays silent.
  dropped_ = dynamic_cast<Zhuazi*>(sender);
}

void BoardSounds::OnZhuaziGetNewPart(engine::Object*, engine::EventArgs&) {
  engine::EffectOptions o;
  o.volume = 0.6f;
  engine::Audio::current().playEffect("audio/fx/claw-fetch", o);
}

void BoardSounds::OnLevelComplete(engine::Object*, engine::EventArgs&) {
  engine::Audio::current().stopMusic(0.3f);
  jingleIn_ = jingleDelay;
}

void BoardSounds::LateUpdate() {
  if (jingleIn_ > 0) {
    // Unscaled time keeps the delay running even at a time scale of 0.
    jingleIn_ -= engine::Time::unscaledDeltaTime();
    // The small tolerance lets a remainder from float rounding count as due, instead of costing
    // one more frame.
    if (jingleIn_ <= 1e-6f) {
      jingleIn_ = 0;
      engine::Audio::current().playEffect("audio/jingle/complete");
    }
  }
  Zhuazi* claw = dropped_.get();
  // Cleared before the verdict, so one drop can sound only once.
  dropped_.reset();
  if (claw && claw->carriesPart()) engine::Audio::current().playEffect("audio/fx/wrong-drop");
}
