/*
 * Blocks and greys a button for a countdown that Update runs down by frame time. Start has to find
 * the image and button first, because ColdDownStart and Update reach them through those references
 * and skip one that is unset. The same count drives the overlay's fill and the final restore.
 */
#include "game/vantrel/ui/inGame/ImageColdDown.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"

GRENDIVAR_DEFINE_COMPONENT(ImageColdDown, engine::Behaviour)

void ImageColdDown::declare(engine::TypeBuilder<ImageColdDown>& t) {
  GRENDIVAR_FIELDS(t, materialGray, imageGray, coldDownTimeSpace, coldDownTimeSpacejs);
  t.method("ColdDownStart", &ImageColdDown::ColdDownStart);
}

void ImageColdDown::Start() {
  image = getComponent<engine::Image>();
  button = getComponent<engine::Button>();
  if (engine::Image* overlay = imageGray.get()) overlay->setEnabled(false);
}

void ImageColdDown::ColdDownStart() {
  if (engine::Button* b = button.get()) b->interactable = false;
  if (engine::Image* img = image.get()) {
    img->material = materialGray;
    img->color.a = 0.3f;
  }
  if (engine::Image* overlay = imageGray.get()) {
    overlay->setEnabled(true);
    overlay->fillAmount = 0;
  }
  coldDownTimeSpacejs = coldDownTimeSpace;
}

void ImageColdDown::Update() {
  // At rest the count is 0 or below, so the restore further down runs only in the frame that
  // crosses zero.
  if (coldDownTimeSpacejs <= 0) return;
  coldDownTimeSpacejs -= engine::Time::deltaTime();
  // With 2 s in total and 0.5 s left the fill is 1 - 0.25 = 0.75; a total of zero skips the
  // division.
  float fill = coldDownTimeSpace > 0 ? 1 - coldDownTimeSpacejs / coldDownTimeSpace : 1;
  if (engine::Image* overlay = imageGray.get()) overlay->fillAmount = fill;
  if (coldDownTimeSpacejs > 0) return;
  if (engine::Image* img = image.get()) {
    img->color.a = 1;
    img->material = nullptr;  // the default material
  }
  if (engine::Button* b = button.get()) b->interactable = true;
  if (engine::Image* overlay = imageGray.get()) overlay->setEnabled(false);
}
