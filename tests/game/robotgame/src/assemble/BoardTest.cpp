/*
 * Prepares the shared ground of the board tests: the base set-up runs first, then the screen is
 * sized, and two helpers build canvases and centre-anchored elements.
 */
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"

#include "engine/core/Screen.hpp"

namespace board_test {

void BoardTest::SetUp() {
  GameTest::SetUp();
  engine::Screen::setSize(1600, 800);
}

engine::GameObject* BoardTest::canvas(const std::string& name) {
  engine::GameObject* go = world().createGameObject(name, nullptr, true);
  go->addComponent<engine::Canvas>();
  return go;
}

engine::GameObject* BoardTest::element(const std::string& name, engine::GameObject* parent, engine::Vector2 anchored) {
  // Without a parent the element becomes a root object.
  engine::GameObject* go = world().createGameObject(name, parent ? &parent->transform() : nullptr, true);
  go->rectTransform()->setAnchoredPosition(anchored);
  return go;
}

}  // namespace board_test

