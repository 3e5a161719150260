// A flip-book on a UI image: each picture of the list in turn, a little more
// than `frameRate` seconds each, round and round.
#pragma once

#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Image.hpp"

class ImageSequenceAnimation : public engine::Behaviour {
  GRENDIVAR_COMPONENT(ImageSequenceAnimation)

 public:
  std::vector<const engine::Sprite*> ImageList;
  float frameRate = 0.1f;  // seconds per picture
  int frame = 0;           // the next picture
  float time = 0;
  engine::Ref<engine::Image> img;  // this object's own, found at start

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<ImageSequenceAnimation>& t);
};
