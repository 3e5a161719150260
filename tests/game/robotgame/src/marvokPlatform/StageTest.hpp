// The stage's test fixture: a fresh world with every static of the game at
// its start-up value, a live object pool, and small builders for the few
// objects a case needs (ground, the robot, templates by name). Objects come
// from the game's own templates, so the tests also hold the templates to the
// contact rules.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Key.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "tests/support/GameTest.hpp"

class PlayerRobot;

namespace stage_test {

// Counts the raises of the events it is added to, and keeps the last sender.
class EventCounter : public engine::Behaviour {
  GRENDIVAR_COMPONENT(EventCounter)

 public:
  int count = 0;
  engine::Object* lastSender = nullptr;
  void on(engine::Object* sender, engine::EventArgs&) {
    ++count;
    lastSender = sender;
  }
  template <typename E>
  void listen(E& event) { event.add(this, &EventCounter::on); }
};

class StageTest : public testing_support::GameTest {
 protected:
  // A plain object (in the active scene, or under `parent`).
  engine::GameObject* object(const std::string& name, engine::Transform* parent = nullptr);
  // A static box of level ground (tag and layer "Ground") centred at `centre`.
  engine::GameObject* ground(engine::Vector2 centre, engine::Vector2 size, const std::string& name = "Ground");
  // An instance of the template "vantrel/<name>" at `position` (its origin),
  // with the name the pool would give it.
  engine::GameObject* spawn(const std::string& name, engine::Vector3 position);
  // The robot from its template, set up as the level controller does (init).
  PlayerRobot* makeRobot(engine::Vector3 feet);
  // A live object pool (it takes over in its Start, one frame later).
  engine::GameObject* makePool();
  // A counter listening to `event` (removed with the world).
  template <typename E>
  EventCounter* counter(E& event) {
    auto* c = object("counter")->addComponent<EventCounter>();
    c->listen(event);
    return c;
  }

  // Every object of the active scene, in hierarchy order.
  std::vector<engine::GameObject*> liveObjects();
  // How many active objects carry that name.
  int active(const std::string& name);

  void press(engine::Key key);
  void release(engine::Key key);
  // Frames of 1/60 s until `seconds` of game time have passed.
  void run(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Left stick state as the joystick publishes it.
  void stick(float power, float angleRadians);
};

}  // namespace stage_test
