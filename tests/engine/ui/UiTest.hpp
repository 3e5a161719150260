// A fresh world with the UI types registered, helpers to build canvases and
// elements, and a pointer that tests move and press like the player would.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLayout.hpp"
#include "engine/ui/UiTypes.hpp"
#include "tests/support/EngineTest.hpp"

namespace ui_testing {

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::registerUiTypes(engine::TypeRegistry::global());
  }

  // A root canvas; referenceHeight > 0 scales it to that screen height.
  engine::Canvas* makeCanvas(const std::string& name = "Canvas", float referenceHeight = 0) {
    engine::GameObject* go = world().createGameObject(name, nullptr, true);
    if (referenceHeight > 0) {
      auto* s = go->addComponent<engine::CanvasScaler>();
      s->uiScaleMode = engine::ScaleMode::ScaleWithScreenHeight;
      s->referenceHeight = referenceHeight;
    }
    return go->addComponent<engine::Canvas>();
  }
  // A child element with a rectangle of `size` at `pos` (anchors and pivot centred).
  engine::GameObject* makeElement(const std::string& name, engine::GameObject& parent, engine::Vector2 pos,
                                  engine::Vector2 size) {
    engine::GameObject* go = world().createGameObject(name, &parent.transform(), true);
    go->rectTransform()->setSizeDelta(size);
    go->rectTransform()->setAnchoredPosition(pos);
    return go;
  }
  engine::Image* makeImage(const std::string& name, engine::GameObject& parent, engine::Vector2 pos, engine::Vector2 size) {
    return makeElement(name, parent, pos, size)->addComponent<engine::Image>();
  }

  engine::InputSystem& input() { return engine::InputSystem::current(); }
  engine::EventSystem& events() { return engine::EventSystem::current(); }
  engine::Mouse& mouse() { return *input().mouse(); }

  // The mouse: each call is one frame.
  void mouseMove(engine::Vector2 p) {
    mouse().queueMove(p);
    step();
  }
  void mouseDown(engine::Vector2 p) {
    mouse().queueMove(p);
    mouse().queueButton(engine::MouseButton::Left, true);
    step();
  }
  void mouseUp(engine::Vector2 p) {
    mouse().queueMove(p);
    mouse().queueButton(engine::MouseButton::Left, false);
    step();
  }
  void click(engine::Vector2 p) {
    mouseDown(p);
    mouseUp(p);
  }
};

}  // namespace ui_testing
