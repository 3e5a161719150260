// Tweens: a value moved from one end to another over a duration with an
// ease, then an optional completion callback. Tweens advance in the frame's
// tween phase in scaled time (real time on request), start counting in the
// frame they are made, end exactly on their end value, and die with the
// object that owns them. "Kill every tween of this target" stops tweens by
// the target they were given (a transform, or any key).
//
//   engine::Tweens::anchorPosY(rect, 0, 0.4f).onComplete([this] { ... });
//   engine::Tweens::to(this, 0, 1, 0.2f, [img](float v) { img->setAlpha(v); });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"

namespace engine {

class RectTransform;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InSine, OutSine, InOutSine, InBack, OutBack, OutElastic };

// The standard easing curves at t in [0, 1]; OutBack overshoots by 1.70158.
float evaluateEase(Ease ease, float t);

class Tween {
 public:
  Tween& setEase(Ease e) { ease_ = e; return *this; }
  Tween& setDelay(float seconds) { delay_ = seconds; return *this; }
  Tween& setRealtime(bool on = true) { realtime_ = on; return *this; }
  Tween& setTarget(const void* target) { target_ = target; return *this; }
  // Whole-unit snapping of moves; accepted for the content's vocabulary, moves
  // here are always smooth.
  Tween& setSnapping(bool) { return *this; }
  Tween& onUpdate(std::function<void()> f) { onUpdate_ = std::move(f); return *this; }
  Tween& onComplete(std::function<void()> f) { onComplete_ = std::move(f); return *this; }
  uint64_t id() const { return id_; }

 private:
  friend class TweenRunner;
  uint64_t id_ = 0;
  Ref<Object> owner_;
  bool hasOwner_ = false;
  const void* target_ = nullptr;
  float duration_ = 0;
  float delay_ = 0;
  double elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  bool realtime_ = false;
  bool started_ = false;
  bool fromSet_ = false;
  bool killed_ = false;
  Vector3 from_, to_;
  std::function<Vector3()> getter_;
  std::function<void(Vector3)> setter_;
  std::function<void(float)> floatSetter_;  // float tweens: instead of setter_, given x
  std::function<void()> onUpdate_, onComplete_;
  void set(Vector3 v) {
    if (floatSetter_)
      floatSetter_(v.x);
    else
      setter_(v);
  }
};

class TweenRunner : public WorldService {
 public:
  explicit TweenRunner(World& world);
  ~TweenRunner() override;
  static TweenRunner& of(World& world) { return world.service<TweenRunner>(); }

  Tween& add(Object* owner, const void* target, float duration, std::function<Vector3()> getter,
             std::function<void(Vector3)> setter, Vector3 to);
  // A float from `from` to `to`, handed to `setter` as it is.
  Tween& addFloat(Object* owner, float from, float to, float duration, std::function<void(float)> setter);
  int kill(const void* target, bool complete);
  bool isTweening(const void* target) const;
  size_t count() const;

 private:
  void update();
  // A tween to fill in: one that is over, or a new one (tweens that are over
  // are kept for that, so that a tween made mid-game allocates nothing).
  Tween& fresh();
  World& world_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<std::unique_ptr<Tween>> spare_;
  uint64_t nextId_ = 1;
  int hook_ = 0;
};

// Shorthands on the current world. Moves capture their start value when the
// tween starts (after its delay), so a tween made now starts from wherever
// the object is then.
class Tweens {
 public:
  // A float from `from` to `to`; `setter` gets every new value. The tween's
  // target is the owner unless setTarget names another.
  static Tween& to(Object* owner, float from, float to, float duration, std::function<void(float)> setter);
  static Tween& move(Transform& t, Vector3 to, float duration);
  static Tween& moveX(Transform& t, float x, float duration);
  static Tween& moveY(Transform& t, float y, float duration);
  static Tween& localMove(Transform& t, Vector3 to, float duration);
  static Tween& localMoveX(Transform& t, float x, float duration);
  static Tween& localMoveY(Transform& t, float y, float duration);
  static Tween& anchorPos(RectTransform& t, Vector2 to, float duration);
  static Tween& anchorPos3D(RectTransform& t, Vector3 to, float duration);
  static Tween& anchorPosX(RectTransform& t, float x, float duration);
  static Tween& anchorPosY(RectTransform& t, float y, float duration);
  // Returns how many tweens were killed; `complete` jumps them to their end first.
  static int kill(const void* target, bool complete = false);
  static bool isTweening(const void* target);
};

}  // namespace engine
