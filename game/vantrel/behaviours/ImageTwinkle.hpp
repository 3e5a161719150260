// Blinks a UI image on and off, then hides its object (a "new!" badge, a
// warning sign). A looping blink goes on for as long as the object stays
// active. A request while a blink runs is ignored.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Image.hpp"

class ImageTwinkle : public engine::Behaviour {
  GRENDIVAR_COMPONENT(ImageTwinkle)

 public:
  bool autoTwinkleLoop = false;  // blink without end whenever enabled
  bool autoTwinkle = false;      // blink four times whenever enabled
  int times = 4;
  float timeSpace = 0.08f;
  bool isTwinkling = false;
  engine::Ref<engine::Image> img;  // this object's own, found at start

  // Shows the object and flips the image `times` times, `timeSpace` seconds
  // (scaled time) apart; then hides the object.
  void Twinkle(int times, float timeSpace);
  void TwinkleLoop(float timeSpace);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  static void declare(engine::TypeBuilder<ImageTwinkle>& t);

 private:
  engine::Routine blink();
  engine::RoutineHandle routine_;
};
