/*
 * Builds the objects and input that the stage tests share. Objects come either bare from the world
 * or from the game's templates, and lookups walk the active scene afresh on each call, so no list
 * of them can go stale. Keys are queued on the keyboard and need a step to take effect, while the
 * stick is written straight into the joystick's static values.
 */
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/vantrel/input/VntJoyStick.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

namespace stage_test {

using engine::GameObject;

GRENDIVAR_DEFINE_COMPONENT(EventCounter, engine::Behaviour)

GameObject* StageTest::object(const std::string& name, engine::Transform* parent) {
  return world().createGameObject(name, parent);
}

GameObject* StageTest::ground(engine::Vector2 centre, engine::Vector2 size, const std::string& name) {
  GameObject* g = object(name);
  g->setTag("Ground");
  g->setLayer(engine::layers::Ground);
  g->transform().setPosition(centre);
  g->addComponent<engine::BoxCollider2D>()->setSize(size);
  return g;
}

GameObject* StageTest::spawn(const std::string& name, engine::Vector3 position) {
  const engine::Template* t = engine::Template::load("vantrel/" + name);
  // A fatal assertion cannot be used in a function that returns a value, so the failure is
  // recorded here and a bare object is returned to keep the caller's pointer usable.
  EXPECT_NE(t, nullptr) << "no template vantrel/" << name;
  if (!t) return object(name);
  GameObject* go = t->instantiate();
  go->setName(name);
  go->transform().setPosition(position);
  return go;
}

PlayerRobot* StageTest::makeRobot(engine::Vector3 feet) {
  GameObject* go = spawn("PlayerRobot", feet);
  auto* robot = go->getComponent<PlayerRobot>();
  robot->init();
  return robot;
}

GameObject* StageTest::makePool() {
  GameObject* go = object("GameObjectPool");
  go->addComponent<GameObjectPool>();
  step();
  return go;
}

std::vector<GameObject*> StageTest::liveObjects() {
  std::vector<GameObject*> all;
  for (const auto& root : world().scenes().activeScene().rootObjects())
    root->visit(true, [&](const GameObject& g) {
      // The visitor hands out const references, but callers need to change the objects.
      all.push_back(const_cast<GameObject*>(&g));
      // Returning true keeps the walk going.
      return true;
    });
  return all;
}

int StageTest::active(const std::string& name) {
  int n = 0;
  for (GameObject* go : liveObjects())
    if (go->name() == name && go->activeInHierarchy()) ++n;
  return n;
}

void StageTest::press(engine::Key key) { engine::InputSystem::current().keyboard()->queueKey(key, true); }
void StageTest::release(engine::Key key) { engine::InputSystem::current().keyboard()->queueKey(key, false); }

void StageTest::stick(float power, float angle) {
  VntJoyStick::powerL = power;
  VntJoyStick::angleL = angle;
  // Power and angle are turned into the matching vector so that the three values agree: power 1 at
  // a quarter turn gives about (0, 1).
  VntJoyStick::valueL = {power * std::cos(angle), power * std::sin(angle)};
}

}  // namespace stage_test
