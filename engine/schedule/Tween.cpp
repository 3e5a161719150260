/*
 * Advances every live tween of a world once per frame and offers the shorthands that make them.
 * Each shorthand packs a getter, a setter and an end value into a Tween through add or addFloat,
 * and update then reads the start value, eases between the two ends and hands each result to the
 * setter. Finished or killed tweens are only marked at first; the end of update empties them and
 * moves them to a spare list, from which fresh serves the next ones. A returned Tween reference is
 * therefore for setting options right away, since the same object may later carry another tween.
 */
#include "engine/schedule/Tween.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

// Maps progress to eased progress after clamping it, so a slightly negative or too large t lands
// on an end. The Back curves leave the 0 to 1 range on the way but still end on 1, because c3 - c1
// is 1. InOutQuad joins two halves: 0.25 gives 0.125 and 0.75 gives 0.875.
float evaluateEase(Ease ease, float t) {
  t = mathf::clamp01(t);
  constexpr float c1 = 1.70158f;
  constexpr float c3 = c1 + 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InSine: return 1.0f - std::cos(t * mathf::PI / 2.0f);
    case Ease::OutSine: return std::sin(t * mathf::PI / 2.0f);
    case Ease::InOutSine: return -(std::cos(mathf::PI * t) - 1.0f) / 2.0f;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
    case Ease::OutElastic: {
      if (t <= 0) return 0;
      // The formula alone would give about 1.0005 here, so the end is returned exactly.
      if (t >= 1) return 1;
      constexpr float c4 = (2.0f * mathf::PI) / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
    }
  }
  // Reached only by a value that is none of the enumerators.
  return t;
}

TweenRunner::TweenRunner(World& world) : world_(world) {
  hook_ = world.addHook(Phase::Tweens, [this] { update(); });
  // Room for more tweens at once than a level runs (a robot's attack makes
  // two, a screen's buttons a handful), made now rather than at the first
  // busy moment of a level.
  constexpr size_t kMade = 16;
  tweens_.reserve(kMade);
  spare_.reserve(kMade);
  while (spare_.size() < kMade) spare_.push_back(std::make_unique<Tween>());
}

// The hook's lambda holds this, so it must not outlive the runner.
TweenRunner::~TweenRunner() { world_.removeHook(hook_); }

Tween& TweenRunner::fresh() {
  std::unique_ptr<Tween> t;
  if (!spare_.empty()) {
    t = std::move(spare_.back());
    spare_.pop_back();
  } else {
    t = std::make_unique<Tween>();
  }
  // The reference stays good when tweens_ grows, because the vector moves only the pointers. A
  // callback may thus make tweens while update is still working on one.
  Tween& ref = *t;
  tweens_.push_back(std::move(t));
  return ref;
}

// Leaves from_ unset: update asks the getter for it once the delay has passed.
Tween& TweenRunner::add(Object* owner, const void* target, float duration, std::function<Vector3()> getter,
                        std::function<void(Vector3)> setter, Vector3 to) {
  Tween& t = fresh();
  t.id_ = nextId_++;
  t.owner_ = owner;
  // Tells a tween made without an owner from one whose owner has been destroyed; owner_ is empty
  // in both cases.
  t.hasOwner_ = owner != nullptr;
  t.target_ = target;
  t.duration_ = duration;
  t.getter_ = std::move(getter);
  t.setter_ = std::move(setter);
  t.to_ = to;
  return t;
}

Tween& TweenRunner::addFloat(Object* owner, float from, float to, float duration, std::function<void(float)> setter) {
  Tween& t = fresh();
  t.id_ = nextId_++;
  t.owner_ = owner;
  t.hasOwner_ = owner != nullptr;
  t.target_ = owner;
  t.duration_ = duration;
  t.from_ = {from, 0, 0};
  // Keeps update from calling getter_, which is empty for float tweens and would throw.
  t.fromSet_ = true;
  t.floatSetter_ = std::move(setter);
  t.to_ = {to, 0, 0};
  return t;
}

// Only marks the tweens, so a callback may call it in the middle of update's walk without shifting
// the list. With complete, even a tween still in its delay jumps to its end value and runs
// onComplete, but not onUpdate. Tweens whose owner is gone are counted without any callback.
int TweenRunner::kill(const void* target, bool complete) {
  int n = 0;
  // By index over those there now: a completion callback may make tweens.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = *tweens_[i];
    if (t.killed_ || t.target_ != target) continue;
    // Set before the callbacks, so one that kills the same target again passes over this tween.
    t.killed_ = true;
    ++n;
    if (complete && (!t.hasOwner_ || t.owner_)) {
      t.set(t.to_);
      if (t.onComplete_) t.onComplete_();
    }
  }
  return n;
}

// Tweens still waiting out their delay count as well.
bool TweenRunner::isTweening(const void* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->killed_ && t->target_ == target; });
}

size_t TweenRunner::count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed_; }));
}

void TweenRunner::update() {
  const TimeState& time = world_.time();
  // Tweens made by callbacks during this walk start with the next one.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.killed_) continue;
    if (t.hasOwner_ && !t.owner_) {
      t.killed_ = true;  // its owner is gone
      continue;
    }
    t.elapsed_ += t.realtime_ ? time.unscaledDeltaTime : time.deltaTime;
    // The same microsecond of tolerance as for the end: 0.4f is slightly more than 0.4 as a
    // double, so a clock at exactly 0.4 would otherwise wait one more frame.
    if (t.elapsed_ + 1e-6 < t.delay_) continue;
    if (!t.started_) {
      t.started_ = true;
      if (!t.fromSet_) t.from_ = t.getter_();
    }
    // Time past the delay counts at once: with a delay of 0.1 and a frame landing on 0.15, the
    // tween starts 0.05 in.
    double run = t.elapsed_ - t.delay_;
    // Float durations meet double clocks: within a microsecond counts as done.
    float p = (t.duration_ <= 0 || run + 1e-6 >= t.duration_) ? 1.0f : static_cast<float>(run / t.duration_);
    if (p >= 1.0f) {
      t.set(t.to_);
      // Marked before the callbacks, so isTweening no longer sees this tween in them and a kill
      // there does not complete it a second time.
      t.killed_ = true;
      if (t.onUpdate_) t.onUpdate_();
      if (t.onComplete_) t.onComplete_();
      continue;
    }
    float e = evaluateEase(t.ease_, p);
    // With a duration of 0.4 and run at 0.2, p is 0.5 and OutQuad gives 0.75, so a move from 10 to
    // 20 stands at 17.5.
    t.set(t.from_ + (t.to_ - t.from_) * e);
    if (t.onUpdate_) t.onUpdate_();
  }
  // Those that are over are emptied (their callbacks let go of what they
  // hold) and kept for the next tweens.
  size_t kept = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    if (!tweens_[i]->killed_) {
      // Live tweens close up in their order. While none before them has ended, the pointer moves
      // onto itself, which unique_ptr allows.
      tweens_[kept++] = std::move(tweens_[i]);
      continue;
    }
    *tweens_[i] = Tween();
    spare_.push_back(std::move(tweens_[i]));
  }
  // The slots cut off hold only moved-out pointers. Of five tweens with the second and fourth
  // over, the live three fill slots 0 to 2 and two empty slots go.
  tweens_.resize(kept);
}

// --- shorthands ----------------------------------------------------------------

Tween& Tweens::to(Object* owner, float from, float to, float duration, std::function<void(float)> setter) {
  return TweenRunner::of(World::current()).addFloat(owner, from, to, duration, std::move(setter));
}

namespace {
// The game object owns the tween and the transform is its target. The getters and setters hold a
// bare pointer to the transform; update and kill check the owner before calling them, so they
// don't run once the object is destroyed.
Tween& transformTween(Transform& tr, float duration, std::function<Vector3()> get, std::function<void(Vector3)> set,
                      Vector3 to) {
  return TweenRunner::of(World::current()).add(&tr.gameObject(), &tr, duration, std::move(get), std::move(set), to);
}
}  // namespace

Tween& Tweens::move(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return transformTween(t, duration, [p] { return p->position(); }, [p](Vector3 v) { p->setPosition(v); }, to);
}

// Single-axis tweens carry their value in x. The setter reads the position anew each time and
// replaces one coordinate, so a moveY or other code can drive the remaining axes meanwhile.
Tween& Tweens::moveX(Transform& t, float x, float duration) {
  Transform* p = &t;
  return transformTween(
      t, duration, [p] { return Vector3{p->position().x, 0, 0}; },
      [p](Vector3 v) {
        Vector3 pos = p->position();
        p->setPosition({v.x, pos.y, pos.z});
      },
      {x, 0, 0});
}

// The y coordinate travels in the vector's x, hence v.x in the place of y.
Tween& Tweens::moveY(Transform& t, float y, float duration) {
  Transform* p = &t;
  return transformTween(
      t, duration, [p] { return Vector3{p->position().y, 0, 0}; },
      [p](Vector3 v) {
        Vector3 pos = p->position();
        p->setPosition({pos.x, v.x, pos.z});
      },
      {y, 0, 0});
}

Tween& Tweens::localMove(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return transformTween(t, duration, [p] { return p->localPosition(); }, [p](Vector3 v) { p->setLocalPosition(v); }, to);
}

Tween& Tweens::localMoveX(Transform& t, float x, float duration) {
  Transform* p = &t;
  return transformTween(
      t, duration, [p] { return Vector3{p->localPosition().x, 0, 0}; },
      [p](Vector3 v) {
        Vector3 pos = p->localPosition();
        p->setLocalPosition({v.x, pos.y, pos.z});
      },
      {x, 0, 0});
}

Tween& Tweens::localMoveY(Transform& t, float y, float duration) {
  Transform* p = &t;
  return transformTween(
      t, duration, [p] { return Vector3{p->localPosition().y, 0, 0}; },
      [p](Vector3 v) {
        Vector3 pos = p->localPosition();
        p->setLocalPosition({pos.x, v.x, pos.z});
      },
      {y, 0, 0});
}

// The z of the carried vector is padding and is dropped by the setter.
Tween& Tweens::anchorPos(RectTransform& t, Vector2 to, float duration) {
  RectTransform* p = &t;
  return transformTween(
      t, duration, [p] { return Vector3{p->anchoredPosition()}; },
      [p](Vector3 v) { p->setAnchoredPosition({v.x, v.y}); }, {to.x, to.y, 0});
}

Tween& Tweens::anchorPos3D(RectTransform& t, Vector3 to, float duration) {
  RectTransform* p = &t;
  return transformTween(t, duration, [p] { return p->anchoredPosition3D(); },
                        [p](Vector3 v) { p->setAnchoredPosition3D(v); }, to);
}

Tween& Tweens::anchorPosX(RectTransform& t, float x, float duration) {
  RectTransform* p = &t;
  return transformTween(
      t, duration, [p] { return Vector3{p->anchoredPosition().x, 0, 0}; },
      [p](Vector3 v) { p->setAnchoredPosition({v.x, p->anchoredPosition().y}); }, {x, 0, 0});
}

Tween& Tweens::anchorPosY(RectTransform& t, float y, float duration) {
  RectTransform* p = &t;
  return transformTween(
      t, duration, [p] { return Vector3{p->anchoredPosition().y, 0, 0}; },
      [p](Vector3 v) { p->setAnchoredPosition({p->anchoredPosition().x, v.x}); }, {y, 0, 0});
}

// Reaches only the tweens of the current world, as do the shorthands that make them.
int Tweens::kill(const void* target, bool complete) { return TweenRunner::of(World::current()).kill(target, complete); }
bool Tweens::isTweening(const void* target) { return TweenRunner::of(World::current()).isTweening(target); }

}  // namespace engine
