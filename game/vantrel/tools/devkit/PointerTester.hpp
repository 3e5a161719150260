// The driver of the developer scene DevPointer: every pointer (the mouse and
// each finger on the touch screen) gets a cross on the canvas, a ring in
// the world at the world point under it and a label, and `report` lists
// each one's screen, world and canvas position; a press writes the same to
// the log. The cross and the ring sit on each other when the conversions
// agree, wherever the camera is. Keys: the arrows move the camera, T lets
// the mouse act as a finger, Space pins a ring at the mouse's world point,
// C clears the pins.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Template.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"

class PointerTester : public engine::Behaviour {
  GRENDIVAR_COMPONENT(PointerTester)

 public:
  engine::Ref<engine::Camera> worldCamera;
  engine::Ref<engine::RectTransform> canvas;      // canvas positions are local points of it
  const engine::Template* marker = nullptr;       // a UI cross with a text child "label"
  const engine::Template* worldMarker = nullptr;  // a world ring
  engine::Ref<engine::Text> report;
  float cameraSpeed = 3;  // units per second while an arrow is held
  int mostPins = 20;

  struct Pointer {
    std::string name;  // "mouse", "touch 1", ...
    engine::Vector2 screen;
    engine::Vector3 world;
    engine::Vector2 canvas;
  };
  // The pointers there are now: the mouse first, then the touches in slot order.
  std::vector<Pointer> pointers() const;
  // "mouse  screen (640, 320)  world (0.00, 0.00)  canvas (0, 0)".
  static std::string describe(const Pointer& p);
  size_t pinCount() const { return pins_.size(); }

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<PointerTester>& t);

 private:
  Pointer locate(const std::string& name, engine::Vector2 screen) const;
  void keys();
  void show(const std::vector<Pointer>& now);
  std::vector<engine::Ref<engine::GameObject>> crosses_, rings_, pins_;
};
