/*
 * Steps through ImageList by adding up frame time, one picture per update at most, however long
 * the frame took.
 */
#include "game/vantrel/behaviours/ImageSequenceAnimation.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"

GRENDIVAR_DEFINE_COMPONENT(ImageSequenceAnimation, engine::Behaviour)

void ImageSequenceAnimation::declare(engine::TypeBuilder<ImageSequenceAnimation>& t) {
  GRENDIVAR_FIELDS(t, ImageList, frameRate, frame, time);
}

void ImageSequenceAnimation::Start() { img = getComponent<engine::Image>(); }

void ImageSequenceAnimation::Update() {
  time += engine::Time::deltaTime();
  if (ImageList.empty() || time <= frameRate) return;
  if (frame < 0 || frame >= static_cast<int>(ImageList.size())) frame = 0;  // the list got shorter
  if (engine::Image* i = img.get()) i->sprite = ImageList[static_cast<size_t>(frame)];
  frame = (frame + 1) % static_cast<int>(ImageList.size());
  // The excess is dropped: at a frameRate of 0.1 and frames of 0.03 s, the picture changes every
  // 0.12 s.
  time = 0;
}
