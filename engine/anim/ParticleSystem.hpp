// A particle effect: smoke, sparks, debris. Emits by rate and bursts for
// `duration` seconds (again and again when looping), each particle flying
// from the emitter within a cone around `direction`, falling by `gravity`
// and fading from `colorStart` to `colorEnd` and growing from `sizeStart` to
// `sizeEnd` times its start size over its life.
//
// Child objects with a ParticleSystem are its child systems: play, stop,
// pause and simulate reach them too. When the emission has ended and the
// last particle of the system and of its children has died,
// OnParticleSystemStopped() is called once on every ParticleStoppedReceiver
// among the components of the system's object (the effect then usually goes
// back to the pool).
//
// Systems advance in their Update by the scaled frame time. Random numbers
// come from the shared engine::Random, so a seeded game replays exactly.
// Positions are in world units; with simulationSpace Local they move with
// the object, with World they stay where they were emitted.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/ParticleStoppedReceiver.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/InterfaceCache.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

// A number of particles at once, `time` seconds into each cycle, repeated
// `cycles` times (0: for as long as the system emits) every `interval`.
struct ParticleBurst {
  float time = 0;
  int minCount = 10;
  int maxCount = 10;
  int cycles = 1;
  float interval = 0.01f;
  bool operator==(const ParticleBurst& o) const {
    return time == o.time && minCount == o.minCount && maxCount == o.maxCount && cycles == o.cycles &&
           interval == o.interval;
  }
};

enum class ParticleSimulationSpace { Local, World };
// Arc: directions within +-coneAngle in the object's xy plane (flat 2D
// effects). Cone: directions within a 3D cone of half-angle coneAngle, seen
// from the camera (effects turned towards or away from the viewer).
enum class ParticleEmitShape { Arc, Cone };

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  float size = 1;
  Color startColor;
  Color color;
  float rotation = 0;  // degrees
  float angularVelocity = 0;
};

// What the renderer draws for one particle.
struct ParticleView {
  Vector3 position;  // world
  float size = 1;    // world units, diameter
  Color color;
  float rotation = 0;  // degrees about z
};

class ParticleSystem : public Component {
  GRENDIVAR_COMPONENT(ParticleSystem)

 public:
  ParticleSystem() = default;

  // --- settings (content fields) ---
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the object is enabled
  float startDelay = 0;
  Vector2 startLifetime{5, 5};  // min, max seconds
  Vector2 startSpeed{5, 5};     // min, max units per second
  Vector2 startSize{1, 1};      // min, max units
  Vector2 startRotation{0, 0};  // min, max degrees
  Vector2 angularVelocity{0, 0};  // min, max degrees per second
  Color startColor = Color::white();
  Color colorStart = Color::white();  // multiplies startColor at birth ...
  Color colorEnd = Color::white();    // ... and at death, linearly between
  float sizeStart = 1;
  float sizeEnd = 1;
  Vector2 gravity{0, 0};  // units per second squared, in the simulation space
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  ParticleEmitShape shape = ParticleEmitShape::Arc;
  Vector3 direction{0, 1, 0};  // in the object's frame; zero means up
  float coneAngle = 25;        // degrees either side of the direction
  float shapeRadius = 0;       // particles start within this disc around the emitter
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
  float simulationSpeed = 1;
  int maxParticles = 1000;
  const Sprite* sprite = nullptr;
  std::string sortingLayerName = "Effects";
  int sortingOrder = 0;

  // --- playback ---
  // Starts a stopped system (resumes a paused one); with its children.
  void play(bool withChildren = true);
  // Ends the emission; live particles play out unless `clear`.
  void stop(bool withChildren = true, bool clear = false);
  void pause(bool withChildren = true);
  void clear(bool withChildren = true);
  // Advances `t` seconds at once in fixed steps of the engine's fixed step
  // (and a last shorter one), without restarting; a stopped system starts
  // first. The system is left paused, as a fast-forward leaves it; play()
  // carries on from there.
  void simulate(float t, bool withChildren = true);
  // Emits `count` particles now.
  void emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return emitting_; }
  // Emitting or holding particles (with its children).
  bool isAlive(bool withChildren = true) const;
  float time() const { return time_; }  // seconds into the current cycle

  // The most particles these settings can have alive at once: what the rate
  // makes over one lifetime and every burst that can fall within one
  // lifetime (looping, of the next cycles too), at most maxParticles.
  int mostAlive() const;
  // Makes room for mostAlive() particles, so the effect's first play grows
  // no list. Awake calls it; a pool that makes effects asleep when a level
  // loads calls it for them.
  void reserveParticles();

  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Appends the live particles in world space, for the renderer.
  void collect(std::vector<ParticleView>& out) const;
  // Every enabled system of the current world, in the order they were enabled.
  static const std::vector<ParticleSystem*>& all();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void declare(TypeBuilder<ParticleSystem>& t);

 private:
  enum class State { Stopped, Playing, Paused };
  void start();
  void advance(float dt);
  void emitBursts(float from, float to, bool fromIncluded);
  void spawn();
  void checkStopped();
  std::vector<ParticleSystem*> descendants() const;
  // Whether any system below this one (this one left out) still emits or has
  // particles; a walk that allocates nothing (asked every frame).
  bool descendantsAlive() const;

  State state_ = State::Stopped;
  bool emitting_ = false;
  bool notifyPending_ = false;  // a cycle ran and has not been reported as over
  InterfaceCache<ParticleStoppedReceiver> stopReceivers_;  // of this system's object
  float time_ = 0;
  float delayLeft_ = 0;
  double rateCarry_ = 0;  // particles owed by the rate, carried between steps
  bool cycleStart_ = true;
  std::vector<Particle> particles_;
};

}  // namespace engine
