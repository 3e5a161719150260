/*
 * Flips the image's enabled flag in a coroutine that counts times down. Every request ends in
 * Twinkle, which isTwinkling limits to one blink at a time. OnDisable stops the routine and clears
 * the flag, without which no later request would be accepted.
 */
#include "game/vantrel/behaviours/ImageTwinkle.hpp"

#include <climits>

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(ImageTwinkle, engine::Behaviour)

void ImageTwinkle::declare(engine::TypeBuilder<ImageTwinkle>& t) {
  GRENDIVAR_FIELDS(t, autoTwinkleLoop, autoTwinkle, times, timeSpace, isTwinkling);
  // Content passes one number: the count of flips; the spacing is the field's.
  t.methodWith<int>("Twinkle", [](ImageTwinkle& s, int n) { s.Twinkle(n, s.timeSpace); })
      .method("TwinkleLoop", &ImageTwinkle::TwinkleLoop);
}

void ImageTwinkle::Start() {
  img = getComponent<engine::Image>();
  if (engine::Image* i = img.get()) i->setEnabled(false);
}

void ImageTwinkle::OnEnable() {
  if (autoTwinkleLoop) TwinkleLoop(timeSpace);
  // With both switches on the loop wins, as this call finds a blink running.
  if (autoTwinkle) Twinkle(4, 0.08f);
}

void ImageTwinkle::OnDisable() {
  isTwinkling = false;
  if (routine_) StopCoroutine(routine_);
  routine_ = {};
}

void ImageTwinkle::Twinkle(int t, float space) {
  if (isTwinkling) return;
  gameObject().setActive(true);
  if (isTwinkling) return;  // showing the object started its own automatic blink
  isTwinkling = true;
  times = t;
  timeSpace = space;
  routine_ = StartCoroutine(blink());
}

// A finite count in fact, but at 0.08 s a flip it lasts over five years.
void ImageTwinkle::TwinkleLoop(float space) { Twinkle(INT_MAX, space); }

engine::Routine ImageTwinkle::blink() {
  while (true) {
    if (times <= 0) {
      isTwinkling = false;
      // Cleared before the object is hidden, so that OnDisable does not stop the very routine that
      // is running.
      routine_ = {};
      gameObject().setActive(false);
      co_return;
    }
    --times;
    if (!img) img = getComponent<engine::Image>();
    if (engine::Image* i = img.get()) i->setEnabled(!i->enabled());
    co_await engine::WaitForSeconds(timeSpace);
  }
}
