// Contacts between colliders: recorded while Box2D steps (or while shapes
// are removed), then dispatched after the step. Internal to engine/physics.
//
// Contacts are counted per pair of colliders, so a collider made of many
// shapes (tile ground) reports one enter when the first of its shapes begins
// to touch and one exit when the last one stops. Box2D never lets two
// non-dynamic bodies touch; a kinematic body's overlaps with triggers on
// static or kinematic bodies are found by a sweep after each step instead,
// since a trigger on a body that moves by velocity must still report.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class StillShapes;

class ContactTracker : public b2ContactListener {
 public:
  ContactTracker();

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // After the Box2D step: kinematic bodies against non-dynamic triggers (and
  // kinematic triggers against static colliders). `sensorLayers` holds the
  // layers of triggers on non-dynamic bodies, to skip bodies that cannot meet
  // one; `still` the shapes on those bodies, to skip a world query that would
  // find none of them.
  void sweepKinematic(const std::vector<Rigidbody2D*>& bodies, uint32_t sensorLayers, const StillShapes& still);
  // A shape is going: its sweep overlaps end now.
  void forgetFixture(b2Fixture* f);

  // Calls the handlers for everything recorded so far, in recorded order.
  // Handlers may destroy, deactivate or change colliders; events of objects
  // that are gone or inactive by their turn are dropped.
  void dispatch();

  size_t touchingPairs() const { return pairs_.size(); }

 private:
  struct Event {
    bool begin = true;
    bool trigger = false;
    Ref<Collider2D> a, b;                 // a was created before b
    std::array<ContactPoint2D, b2_maxManifoldPoints> points;  // normals from a towards b
    int pointCount = 0;
    Vector2 velocityA, velocityB;
  };
  struct Pair {
    int count = 0;
    bool trigger = false;
  };
  struct Overlap {
    b2Fixture* a;
    int32 childA;
    b2Fixture* b;
    int32 childB;
    bool operator==(const Overlap& o) const { return a == o.a && childA == o.childA && b == o.b && childB == o.childB; }
  };

  void began(b2Fixture* fa, b2Fixture* fb, b2Contact* contact);
  void ended(b2Fixture* fa, b2Fixture* fb);
  void deliver(const Event& e);
  void deliverTrigger(GameObject& receiver, ContactReceivers& receivers, Collider2D& other, bool begin);
  void deliverCollision(GameObject& receiver, ContactReceivers& receivers, Collider2D& own, Collider2D& other,
                        const Event& e, bool ownIsA);

  // Two colliders by serial, the older first.
  using PairKey = std::pair<uint64_t, uint64_t>;
  // Where the pair is or would go in pairs_.
  std::vector<std::pair<PairKey, Pair>>::iterator pairAt(const PairKey& key);

  // Sorted by key: found by halving, and kept in one block (a contact that
  // begins or ends allocates nothing once the level has run a while).
  std::vector<std::pair<PairKey, Pair>> pairs_;
  std::vector<Event> events_;
  std::vector<Overlap> overlaps_;
  std::vector<Overlap> sweep_;   // this step's overlaps while they are found
  std::vector<Overlap> gone_;
  Collision2D collision_;        // what a collision handler is told, reused
  int delivering_ = 0;           // collision deliveries running (a handler may step physics)
};

}  // namespace engine
