// On the Web build, landscape content turns by a quarter when the browser
// window is tall (height / width above 0.81), so it still fits. A transform
// turns +90° in the world; a UI rectangle turns −90° locally.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.hpp"
#include "engine/schedule/Behaviour.hpp"

enum class RotateMode : int32_t { Landscape = 0, Portrait = 1 };
GRENDIVAR_ENUM_NAMES(RotateMode, "Landscape", "Portrait")

enum class RotateTarget : int32_t { Transform = 0, RectTransform = 1 };
GRENDIVAR_ENUM_NAMES(RotateTarget, "Transform", "RectTransform")

class RotateScreen : public engine::Behaviour {
  GRENDIVAR_COMPONENT(RotateScreen)

 public:
  RotateMode rotateMode = RotateMode::Landscape;        // what the content was designed for
  RotateTarget rotateTarget = RotateTarget::Transform;  // what to turn
  int width = 0, height = 0;                            // the screen size seen last

  // Whether a window of that size counts as tall.
  static bool isTall(int screenWidth, int screenHeight);

  void Update() override;
  static void declare(engine::TypeBuilder<RotateScreen>& t);
};
