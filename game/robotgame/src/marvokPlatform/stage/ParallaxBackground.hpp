// The stage's scrolling background: layers of pictures that repeat sideways
// and follow the camera at different rates, so the far sky barely moves and
// the near trees slide past. Each layer is a child object whose name is the
// picture ("sky", "hills", "trees") drawn tiled; the level's theme picks the
// set ("stage/bg/<theme>/<name>", or "stage/bg/<name>" for the meadow).
//
// Placed after the camera, each frame's view is final when the layers move.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class ParallaxBackground : public engine::Behaviour {
  GRENDIVAR_COMPONENT(ParallaxBackground)

 public:
  engine::Ref<engine::Camera> viewCamera;
  std::vector<engine::Ref<engine::GameObject>> layers;
  // Per layer: how much of the camera's motion it shares (1 = stuck to the
  // view, 0 = stuck to the world), and its height against the view's centre.
  std::vector<float> follow;
  std::vector<float> heightOffset;
  // How much of the camera's climb above the level's floor the layers share
  // less than the view does (a hint of vertical depth).
  float verticalDepth = 0.25f;
  std::string theme;  // the set shown now
  // The colour the camera clears to under a theme (it shows below the
  // nearest layer, in pits): the nearest layer's ground colour.
  std::vector<std::string> themes;
  std::vector<engine::Color> fillColors;

  // The x of a layer whose pattern repeats every `width` units, for a camera
  // at camX: within one repeat of the camera, moving at `f` of its speed.
  static float layerX(float camX, float f, float width);
  // The sprite path of a layer picture for a theme.
  static std::string picture(const std::string& theme, const std::string& layer);

  void Start() override;
  void LateUpdate() override;

  static void declare(engine::TypeBuilder<ParallaxBackground>& t);

 private:
  void applyTheme(const std::string& newTheme);
  bool themed_ = false;
};
