/*
 * Ages and moves live particles, emits new ones by rate and by burst, and reports once when a
 * system and everything below it has died out. play() resets the cycle through start(); Update or
 * simulate() then drives advance(), which moves old particles, emits through emitBursts() and
 * spawn(), and ends in checkStopped(). state_ and emitting_ are separate on purpose: a system
 * whose emission is over stays Playing until its last particles and those of its descendants are
 * gone. Enabled systems sit in a per-world list, and collect() hands their particles over in world
 * space.
 */
#include "engine/anim/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine {

// Bursts in content: {"time": 0, "count": 20} or {"time": 0.1, "min": 5,
// "max": 8, "cycles": 3, "interval": 0.2}.
template <>
struct FieldCodec<ParticleBurst> : PlainCopy<ParticleBurst> {
  static std::string kind() { return "ParticleBurst"; }
  // Fills a local burst and assigns it at the very end, so a rejected entry leaves v as it was.
  static bool read(const json& j, ParticleBurst& v, LoadContext&) {
    if (!j.is_object()) return false;
    ParticleBurst b;
    // A missing key counts as success and keeps the default; a key of the wrong type fails the
    // whole burst.
    auto number = [&](const char* key, float& out) {
      if (!j.contains(key)) return true;
      if (!j[key].is_number()) return false;
      out = j[key].get<float>();
      return true;
    };
    // Whole numbers must be written as such: 3 is accepted, 3.0 is a floating-point value in JSON
    // and is refused.
    auto whole = [&](const char* key, int& out) {
      if (!j.contains(key)) return true;
      if (!j[key].is_number_integer()) return false;
      out = j[key].get<int>();
      return true;
    };
    int count = -1;
    if (!number("time", b.time) || !number("interval", b.interval) || !whole("cycles", b.cycles) ||
        !whole("count", count) || !whole("min", b.minCount) || !whole("max", b.maxCount))
      return false;
    // -1 marks an absent "count". When given, it overrides both ends: {"count": 20, "min": 5}
    // yields 20 to 20.
    if (count >= 0) b.minCount = b.maxCount = count;
    // The range is checked after defaults are filled in, so {"max": 8} alone fails because
    // minCount is still 10. Zero cycles passes, as it means unlimited repeats.
    if (b.minCount < 0 || b.maxCount < b.minCount || b.cycles < 0 || b.time < 0) return false;
    v = b;
    return true;
  }
  // "count" is not written back; a fixed burst comes out as equal "min" and "max", which read()
  // turns into the same value.
  static json write(const ParticleBurst& v) {
    return json{{"time", v.time}, {"min", v.minCount}, {"max", v.maxCount}, {"cycles", v.cycles}, {"interval", v.interval}};
  }
};

GRENDIVAR_ENUM_NAMES(ParticleSimulationSpace, "Local", "World")
GRENDIVAR_ENUM_NAMES(ParticleEmitShape, "Arc", "Cone")

GRENDIVAR_DEFINE_COMPONENT(ParticleSystem, Component)

namespace {

// Holds plain pointers it does not own. OnEnable adds and OnDisable removes, and that pairing is
// what keeps the entries valid.
struct ParticleList : WorldService {
  explicit ParticleList(World&) {}
  std::vector<ParticleSystem*> items;
};

constexpr int kMaxSimulateSteps = 100000;  // 2000 s of fixed steps

// Accepts the two ends in either order, so a range of {5, 2} draws from 2 to 5.
float between(Vector2 range) { return Random::Range(std::min(range.x, range.y), std::max(range.x, range.y)); }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The strings are the keys used in content, so renaming one cuts existing content off from its
// field.
void ParticleSystem::declare(TypeBuilder<ParticleSystem>& t) {
  t.field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startDelay", &ParticleSystem::startDelay)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startRotation", &ParticleSystem::startRotation)
      .field("angularVelocity", &ParticleSystem::angularVelocity)
      .field("startColor", &ParticleSystem::startColor)
      .field("colorStart", &ParticleSystem::colorStart)
      .field("colorEnd", &ParticleSystem::colorEnd)
      .field("sizeStart", &ParticleSystem::sizeStart)
      .field("sizeEnd", &ParticleSystem::sizeEnd)
      .field("gravity", &ParticleSystem::gravity)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .field("bursts", &ParticleSystem::bursts)
      .field("shape", &ParticleSystem::shape)
      .field("direction", &ParticleSystem::direction)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("shapeRadius", &ParticleSystem::shapeRadius)
      .field("simulationSpace", &ParticleSystem::simulationSpace)
      .field("simulationSpeed", &ParticleSystem::simulationSpeed)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("sprite", &ParticleSystem::sprite)
      .field("sortingLayerName", &ParticleSystem::sortingLayerName)
      .field("sortingOrder", &ParticleSystem::sortingOrder);
}

// This is the live list, not a copy: enabling or disabling a system while walking it changes it
// under the loop.
const std::vector<ParticleSystem*>& ParticleSystem::all() { return World::current().service<ParticleList>().items; }

// With the default settings and no bursts this gives 10 * 5 + 1 = 51. Adding a burst of 20 with 3
// cycles at interval 0.2 gives 3 repeats in 2 overlapping cycles, so 20 * 3 * 2 = 120 more, 171 in
// all.
int ParticleSystem::mostAlive() const {
  const double life = std::max(0.0f, std::max(startLifetime.x, startLifetime.y));
  const double cycle = duration > 1e-3f ? duration : 1e-3f;
  // Particles of this many cycles can be alive together.
  const double cycles = looping ? std::ceil(life / cycle) + 1 : 1;
  double n = std::ceil(std::max(0.0f, rateOverTime) * life) + 1;
  for (const ParticleBurst& b : bursts) {
    const double step = b.interval > 1e-4f ? b.interval : 1e-4f;
    double repeats = std::floor(life / step) + 1;
    if (b.cycles > 0) repeats = std::min(repeats, static_cast<double>(b.cycles));
    n += std::max(0, std::max(b.minCount, b.maxCount)) * repeats * cycles;
  }
  // The cap is applied while still in double, so a huge rate or burst cannot overflow the
  // conversion to int.
  return static_cast<int>(std::min(n, static_cast<double>(std::max(0, maxParticles))));
}

void ParticleSystem::reserveParticles() { particles_.reserve(static_cast<size_t>(mostAlive())); }

void ParticleSystem::Awake() { reserveParticles(); }

// Being enabled again begins from nothing: particles and any unreported cycle from before are
// dropped. The place in the list, and so the order of all(), is that of enabling.
void ParticleSystem::OnEnable() {
  World::current().service<ParticleList>().items.push_back(this);
  particles_.clear();
  state_ = State::Stopped;
  emitting_ = false;
  notifyPending_ = false;
  // Each system decides for itself; a parent playing on awake does not
  // overrule a child that waits to be played.
  if (playOnAwake) play(false);
}

// Clearing notifyPending_ means that an effect disabled midway does not call its receivers.
void ParticleSystem::OnDisable() {
  if (auto* list = World::current().findService<ParticleList>()) {
    auto it = std::find(list->items.begin(), list->items.end(), this);
    if (it != list->items.end()) list->items.erase(it);
  }
  particles_.clear();
  state_ = State::Stopped;
  emitting_ = false;
  notifyPending_ = false;
}

void ParticleSystem::Update() {
  if (state_ == State::Playing) advance(Time::deltaTime() * simulationSpeed);
}

std::vector<ParticleSystem*> ParticleSystem::descendants() const {
  std::vector<ParticleSystem*> out = gameObject().getComponentsInChildren<ParticleSystem>();
  out.erase(std::remove(out.begin(), out.end(), this), out.end());
  return out;
}

namespace {
// Calls f on every system below `self` (itself left out), in hierarchy
// order, allocating nothing. The calls change no hierarchy.
template <typename F>
void forEachBelow(const ParticleSystem& self, F&& f) {
  self.gameObject().forEachComponentInChildren<ParticleSystem>(false, [&](ParticleSystem& d) {
    if (&d != &self) f(d);
  });
}
}  // namespace

// Looks at emission and particles, not at state_, so a paused child that still holds particles
// keeps its parent from reporting the end.
bool ParticleSystem::descendantsAlive() const {
  bool alive = false;
  gameObject().forEachComponentInChildren<ParticleSystem>(false, [&](const ParticleSystem& d) {
    if (&d != this && (d.emitting_ || !d.particles_.empty())) alive = true;
  });
  return alive;
}

// --- playback -----------------------------------------------------------------------

void ParticleSystem::start() {
  // Particles of an earlier cycle are left alone and play out beside the new ones. cycleStart_
  // lets a burst at time 0 fire, and startDelay is loaded here, so it applies once per start and
  // not on each loop.
  state_ = State::Playing;
  emitting_ = true;
  notifyPending_ = true;
  time_ = 0;
  delayLeft_ = startDelay;
  rateCarry_ = 0;
  cycleStart_ = true;
}

void ParticleSystem::play(bool withChildren) {
  // A paused system carries on where it was. One that is Playing but no longer emitting gets a
  // fresh cycle, and one still emitting is left undisturbed, so repeated calls do not restart it.
  if (state_ == State::Paused)
    state_ = State::Playing;
  else if (state_ == State::Stopped || !emitting_)
    start();
  if (withChildren)
    forEachBelow(*this, [](ParticleSystem& d) { d.play(false); });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
  // The state does not become Stopped here. checkStopped() does that in a later advance(), so
  // receivers are not called from inside stop().
  if (state_ != State::Stopped) {
    emitting_ = false;
    if (clearParticles) particles_.clear();
    // Update advances Playing systems alone; left Paused, the remaining particles would not age
    // and the end would not be reported.
    if (state_ == State::Paused) state_ = State::Playing;  // let what is left play out
  }
  if (withChildren)
    forEachBelow(*this, [clearParticles](ParticleSystem& d) { d.stop(false, clearParticles); });
}

void ParticleSystem::pause(bool withChildren) {
  if (state_ == State::Playing) state_ = State::Paused;
  if (withChildren)
    forEachBelow(*this, [](ParticleSystem& d) { d.pause(false); });
}

void ParticleSystem::clear(bool withChildren) {
  // Emission goes on if it was running. If it had ended, the next advance() finds no particles and
  // may report the stop.
  particles_.clear();
  if (withChildren)
    forEachBelow(*this, [](ParticleSystem& d) { d.clear(false); });
}

void ParticleSystem::simulate(float t, bool withChildren) {
  // A kept list (what runs inside may simulate again: that gets its own). It
  // holds nothing between calls that anyone reads.
  static std::vector<Ref<ParticleSystem>> kept;
  static int simulating = 0;
  // A receiver called from advance() may call simulate() itself; with the shared list in use, that
  // inner call fills this one and leaves the outer loop's entries intact.
  std::vector<Ref<ParticleSystem>> own;
  std::vector<Ref<ParticleSystem>>& systems = simulating == 0 ? kept : own;
  struct Depth {
    int& n;
    explicit Depth(int& d) : n(d) { ++n; }
    ~Depth() { --n; }
  } depth(simulating);
  // This system goes in first and its descendants after it, an order the backward loop below
  // relies on to step children before parents.
  systems.clear();
  systems.emplace_back(this);
  if (withChildren) forEachBelow(*this, [&](ParticleSystem& d) { systems.emplace_back(&d); });
  for (Ref<ParticleSystem>& s : systems)
    if (s->state_ == State::Stopped) s->start();
  const float h = World::current().time().fixedDeltaTime > 0 ? World::current().time().fixedDeltaTime : 0.02f;
  float left = t > 0 ? t : 0;
  // With a step of 0.02, t = 0.05 runs as 0.02, 0.02 and 0.01. The 1e-6 limit keeps a rounding
  // remainder from costing one more step.
  for (int n = 0; left > 1e-6f && n < kMaxSimulateSteps; ++n) {
    const float d = std::min(h, left);
    // Children first, so the parent's end-of-effect check sees them up to date.
    for (size_t i = systems.size(); i-- > 0;)
      if (ParticleSystem* s = systems[i].get()) s->advance(d * s->simulationSpeed);
    left -= d;
  }
  // A system that ended during the steps is already Stopped and is not turned into a paused one.
  // The entry is tested because a receiver may have destroyed its object.
  for (Ref<ParticleSystem>& s : systems)
    if (s && s->state_ == State::Playing) s->state_ = State::Paused;
}

bool ParticleSystem::isAlive(bool withChildren) const {
  if (emitting_ || !particles_.empty()) return true;
  return withChildren && descendantsAlive();
}

// Zero or a negative count does nothing, and spawn() drops whatever exceeds maxParticles.
void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

// --- simulation ------------------------------------------------------------------------

void ParticleSystem::advance(float dt) {
  // Written this way round so that NaN, as well as a negative step, becomes 0.
  if (!(dt > 0)) dt = 0;
  // Ageing and removal come first, so the survivors have age below lifetime and the fraction t
  // further down stays under 1.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [dt](Particle& p) {
                                    p.age += dt;
                                    return p.age >= p.lifetime;
                                  }),
                   particles_.end());
  // Velocity is updated before position: from rest with gravity -10 and a step of 0.1, velocity
  // becomes -1 and the particle moves -0.1 in that same step.
  for (Particle& p : particles_) {
    p.velocity.x += gravity.x * dt;
    p.velocity.y += gravity.y * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    // Worked from startSize each time, so nothing accumulates: start size 2, sizeStart 1 and
    // sizeEnd 0 at a quarter of the life give 2 * 0.75 = 1.5.
    p.size = p.startSize * (sizeStart + (sizeEnd - sizeStart) * t);
    p.color = times(p.startColor, mix(colorStart, colorEnd, t));
  }
  // Emission follows movement, so particles born in this step stay at their starting point until
  // the next one.
  if (emitting_) {
    float rest = dt;
    // The delay uses up part of the step: with 0.03 left and a step of 0.05, emission gets the
    // remaining 0.02.
    if (delayLeft_ > 0) {
      const float used = std::min(delayLeft_, rest);
      delayLeft_ -= used;
      rest -= used;
    }
    const float cycle = duration > 1e-3f ? duration : 1e-3f;
    // Splits the step at cycle ends. With duration 1, time_ 0.9 and a step of 0.3, one pass covers
    // 0.1 and, when looping, a second covers 0.2 of the next cycle. The guard bounds the work of a
    // huge step over a tiny cycle.
    for (int guard = 0; rest > 0 && emitting_ && guard < 1000; ++guard) {
      const float d = std::min(rest, cycle - time_);
      const float from = time_, to = time_ + d;
      emitBursts(from, to, cycleStart_);
      cycleStart_ = false;
      // Fractions carry over: rate 10 with steps of 0.016 owes 0.16 each time, so the seventh
      // reaches 1.12, emits one and keeps 0.12.
      rateCarry_ += static_cast<double>(rateOverTime) * d;
      const int n = static_cast<int>(std::floor(rateCarry_ + 1e-6));  // 50 steps of 0.4 make 20, not 19
      rateCarry_ -= n;
      for (int i = 0; i < n; ++i) spawn();
      time_ = to;
      rest -= d;
      if (time_ >= cycle - 1e-6f) {
        if (looping) {
          time_ = 0;
          cycleStart_ = true;
        } else {
          // Pinned to the end so time() reports the full cycle. The system remains Playing while
          // its particles live.
          time_ = cycle;
          emitting_ = false;
        }
      }
    }
  }
  checkStopped();
}

// Windows leave out their start unless a cycle is beginning, so a burst on the border of two steps
// fires once, and one at time 0 is not missed.
void ParticleSystem::emitBursts(float from, float to, bool fromIncluded) {
  for (const ParticleBurst& b : bursts) {
    const float step = b.interval > 1e-4f ? b.interval : 1e-4f;
    // Times rise with k, so the first one past the window ends the loop, even for unlimited
    // cycles. A burst at 0.1 with 3 cycles and interval 0.2 falls at 0.1, 0.3 and 0.5.
    for (int k = 0; b.cycles <= 0 || k < b.cycles; ++k) {
      const float at = b.time + step * static_cast<float>(k);
      if (at > to) break;
      if (fromIncluded ? at < from : at <= from) continue;
      const int count = Random::Range(b.minCount, b.maxCount + 1);
      for (int i = 0; i < count; ++i) spawn();
    }
  }
}

void ParticleSystem::spawn() {
  // Particles over the cap are lost, not queued for later.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  // The order of the random draws from here on is part of a seeded replay; swapping two of them
  // changes the effects that follow.
  p.lifetime = between(startLifetime);
  const float speed = between(startSpeed);
  p.startSize = between(startSize);
  p.rotation = between(startRotation);
  p.angularVelocity = between(angularVelocity);
  p.startColor = startColor;
  p.color = times(startColor, colorStart);

  Vector3 axis = direction.sqrMagnitude() > 1e-12f ? direction.normalized() : Vector3::up();
  Vector3 dir;
  if (shape == ParticleEmitShape::Arc) {
    // Turns the axis about z and keeps its z: up (0, 1, 0) turned by 90 degrees becomes (-1, 0,
    // 0).
    const float a = Random::Range(-coneAngle, coneAngle) * mathf::Deg2Rad;
    dir = {axis.x * std::cos(a) - axis.y * std::sin(a), axis.x * std::sin(a) + axis.y * std::cos(a), axis.z};
  } else {
    // The angle itself is drawn evenly, not the area of the cone, so directions gather towards the
    // axis.
    const float theta = Random::Range(0.0f, std::fabs(coneAngle)) * mathf::Deg2Rad;
    const float phi = Random::Range(0.0f, 2 * mathf::PI);
    // The helper must not be nearly parallel to the axis, or the cross product would shrink to
    // nothing and leave no usable u.
    Vector3 helper = std::fabs(axis.z) < 0.9f ? Vector3{0, 0, 1} : Vector3{1, 0, 0};
    Vector3 u = Vector3::cross(axis, helper).normalized();
    Vector3 v = Vector3::cross(axis, u);
    dir = axis * std::cos(theta) + (u * std::cos(phi) + v * std::sin(phi)) * std::sin(theta);
  }
  Vector3 offset;
  if (shapeRadius > 0) {
    // The square root spreads points evenly over the disc: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area.
    const float r = shapeRadius * std::sqrt(Random::value());
    const float angle = Random::Range(0.0f, 2 * mathf::PI);
    offset = {r * std::cos(angle), r * std::sin(angle), 0};
  }
  // World particles take the object's pose once, at birth, and ignore its later moves. Local ones
  // stay in its frame until collect() converts them. Velocity gets the rotation but not the scale.
  if (simulationSpace == ParticleSimulationSpace::World) {
    p.position = transform().transformPoint(offset);
    p.velocity = transform().rotation() * (dir * speed);
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  // Set at birth because collect() may run before the first advance() reaches this particle.
  p.size = p.startSize * sizeStart;
  particles_.push_back(p);
}

void ParticleSystem::checkStopped() {
  if (!notifyPending_ || emitting_ || !particles_.empty()) return;
  if (descendantsAlive()) return;
  // Both are settled before the receivers run, so one that calls play() takes the start() path and
  // the new cycle's pending notice is not wiped afterwards.
  notifyPending_ = false;
  state_ = State::Stopped;
  GameObject& go = gameObject();
  Ref<GameObject> alive = &go;
  // A receiver may destroy or deactivate the object, or change its components, so its life,
  // activity and component count are checked again on every round.
  for (size_t i = 0; i < go.components().size(); ++i) {
    if (!alive || !go.activeInHierarchy()) return;
    if (ParticleStoppedReceiver* r = stopReceivers_.at(go, i)) r->OnParticleSystemStopped();
  }
}

// Appends without clearing, so one list can gather several systems.
void ParticleSystem::collect(std::vector<ParticleView>& out) const {
  if (particles_.empty()) return;
  const bool local = simulationSpace == ParticleSimulationSpace::Local;
  const Matrix4x4 m = local ? transform().localToWorldMatrix() : Matrix4x4::identity();
  for (const Particle& p : particles_)
    out.push_back({local ? m.multiplyPoint(p.position) : p.position, p.size, p.color, p.rotation});
}

}  // namespace engine
