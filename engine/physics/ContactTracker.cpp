#include "engine/physics/ContactTracker.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/StillShapes.hpp"

namespace engine {

namespace {

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool live(const GameObject& go) { return go.activeInHierarchy() && !go.isDestroyRequested(); }

Vector2 toVec(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

ContactTracker::ContactTracker() {
  collision_.contacts.reserve(b2_maxManifoldPoints);  // a manifold's most, so a handler's record never grows
  // Room for a busy step, so the first step that reaches a new most in the
  // middle of a level allocates nothing: the twelve levels have at most 5
  // sweep overlaps at once and 9 contacts beginning or ending in one step.
  // The three overlap lists share one figure: this step's and the last
  // step's trade places, and the shapes going are some of the last step's.
  constexpr size_t kOverlapRoom = 64;
  constexpr size_t kEventRoom = 64;
  overlaps_.reserve(kOverlapRoom);
  sweep_.reserve(kOverlapRoom);
  gone_.reserve(kOverlapRoom);
  events_.reserve(kEventRoom);
}

void ContactTracker::BeginContact(b2Contact* contact) { began(contact->GetFixtureA(), contact->GetFixtureB(), contact); }

void ContactTracker::EndContact(b2Contact* contact) { ended(contact->GetFixtureA(), contact->GetFixtureB()); }

std::vector<std::pair<ContactTracker::PairKey, ContactTracker::Pair>>::iterator ContactTracker::pairAt(const PairKey& key) {
  return std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const auto& p, const PairKey& k) { return p.first < k; });
}

void ContactTracker::began(b2Fixture* fa, b2Fixture* fb, b2Contact* contact) {
  Collider2D* ca = colliderOf(fa);
  Collider2D* cb = colliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  const bool swap = ca->serial() > cb->serial();
  const PairKey key = swap ? std::make_pair(cb->serial(), ca->serial()) : std::make_pair(ca->serial(), cb->serial());
  auto at = pairAt(key);
  if (at == pairs_.end() || at->first != key) at = pairs_.insert(at, {key, Pair{}});
  Pair& pair = at->second;
  if (pair.count++ > 0) return;
  pair.trigger = fa->IsSensor() || fb->IsSensor();

  Event e;
  e.begin = true;
  e.trigger = pair.trigger;
  e.a = swap ? cb : ca;
  e.b = swap ? ca : cb;
  if (!e.trigger && contact) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    Vector2 n = toVec(wm.normal);  // Box2D's normal points from its fixture A to B
    if (swap) n = -n;
    for (int32 i = 0; i < contact->GetManifold()->pointCount && i < b2_maxManifoldPoints; ++i)
      e.points[static_cast<size_t>(e.pointCount++)] = {toVec(wm.points[i]), n, wm.separations[i]};
  }
  e.velocityA = toVec((swap ? fb : fa)->GetBody()->GetLinearVelocity());
  e.velocityB = toVec((swap ? fa : fb)->GetBody()->GetLinearVelocity());
  events_.push_back(std::move(e));
}

void ContactTracker::ended(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* ca = colliderOf(fa);
  Collider2D* cb = colliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  const bool swap = ca->serial() > cb->serial();
  const PairKey key = swap ? std::make_pair(cb->serial(), ca->serial()) : std::make_pair(ca->serial(), cb->serial());
  auto at = pairAt(key);
  if (at == pairs_.end() || at->first != key) return;
  if (--at->second.count > 0) return;
  Event e;
  e.begin = false;
  e.trigger = at->second.trigger;
  e.a = swap ? cb : ca;
  e.b = swap ? ca : cb;
  pairs_.erase(at);
  events_.push_back(std::move(e));
}

// --- kinematic bodies and triggers ----------------------------------------------

void ContactTracker::sweepKinematic(const std::vector<Rigidbody2D*>& bodies, uint32_t sensorLayers,
                                    const StillShapes& still) {
  std::vector<Overlap>& now = sweep_;
  now.clear();
  struct Query : b2QueryCallback {
    b2Fixture* f;
    int32 child;
    const Rigidbody2D* rb;
    std::vector<Overlap>* out;
    bool ReportFixture(b2Fixture* g) override {
      b2Body* body = f->GetBody();
      b2Body* other = g->GetBody();
      if (other == body || other->GetType() == b2_dynamicBody) return true;  // Box2D's own contacts cover those
      if (!f->IsSensor() && !g->IsSensor()) return true;
      if (other->GetType() == b2_kinematicBody) {
        // Each kinematic pair is found from both sides; keep the older body's view.
        auto* otherRb = reinterpret_cast<const Rigidbody2D*>(other->GetUserData().pointer);
        if (!otherRb || otherRb->serial() < rb->serial()) return true;
      }
      Collider2D* cf = colliderOf(f);
      Collider2D* cg = colliderOf(g);
      if (!cf || !cg || !PhysicsLayers::collides(cf->gameObject().layer(), cg->gameObject().layer())) return true;
      for (int32 j = 0; j < g->GetShape()->GetChildCount(); ++j)
        if (b2TestOverlap(f->GetShape(), child, g->GetShape(), j, body->GetTransform(), other->GetTransform()))
          out->push_back({f, child, g, j});
      return true;
    }
  } query;
  query.out = &now;
  for (const Rigidbody2D* rb : bodies) {
    b2Body* body = rb->body_;
    if (!body || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = colliderOf(f);
      if (!c) continue;
      const uint32_t mask = PhysicsLayers::collisionMask(c->gameObject().layer());
      if (!f->IsSensor() && !(mask & sensorLayers)) continue;
      query.f = f;
      query.rb = rb;
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        if (!still.mayOverlap(*f, i, mask)) continue;  // the query would keep nothing
        query.child = i;
        body->GetWorld()->QueryAABB(&query, f->GetAABB(i));
      }
    }
  }
  for (const Overlap& o : overlaps_)
    if (std::find(now.begin(), now.end(), o) == now.end()) ended(o.a, o.b);
  for (const Overlap& o : now)
    if (std::find(overlaps_.begin(), overlaps_.end(), o) == overlaps_.end()) began(o.a, o.b, nullptr);
  overlaps_.swap(now);  // both keep their room for the next step
}

void ContactTracker::forgetFixture(b2Fixture* f) {
  if (overlaps_.empty()) return;
  gone_.clear();
  size_t kept = 0;
  for (const Overlap& o : overlaps_) {
    if (o.a == f || o.b == f)
      gone_.push_back(o);
    else
      overlaps_[kept++] = o;
  }
  overlaps_.resize(kept);
  for (const Overlap& o : gone_) ended(o.a, o.b);
}

// --- dispatch ---------------------------------------------------------------------

void ContactTracker::dispatch() {
  // Handlers may end contacts (by disabling colliders); those join the queue
  // and are delivered in this same pass.
  for (size_t i = 0; i < events_.size(); ++i) {
    Event e = events_[i];  // a copy: handlers may add events, which moves the list
    deliver(e);
  }
  events_.clear();
}

void ContactTracker::deliver(const Event& e) {
  Ref<Collider2D> refA = e.a, refB = e.b;
  Collider2D* a = refA.get();
  Collider2D* b = refB.get();
  if (!a || !b) return;
  // A contact that begins after one side was destroyed or deactivated by an
  // earlier handler of this dispatch is dropped.
  if (e.begin && !(live(a->gameObject()) && live(b->gameObject()))) return;

  // Each side hears of it on the collider's object and, when the collider
  // rides on a body up its hierarchy, on the body's object too. Each object's
  // receivers are cached on a component of that object: the collider's own,
  // or the body.
  struct Receiver {
    Ref<GameObject> object;
    Ref<Rigidbody2D> body;  // empty: the collider's own object
  };
  struct Receivers {
    Receiver at[2];
    int count = 0;
  };
  auto receivers = [](Collider2D& c) {
    Receivers out;
    out.at[out.count++] = {&c.gameObject(), {}};
    if (Rigidbody2D* rb = c.rigidbody_.get())
      if (&rb->gameObject() != &c.gameObject()) out.at[out.count++] = {&rb->gameObject(), rb};
    return out;
  };
  Receivers toA = receivers(*a), toB = receivers(*b);
  auto side = [&](Receivers& to, bool ownIsA) {
    for (int n = 0; n < to.count; ++n) {
      Receiver& r = to.at[n];
      Collider2D* own = (ownIsA ? refA : refB).get();
      Collider2D* other = (ownIsA ? refB : refA).get();
      GameObject* receiver = r.object.get();
      if (!own || !other || !receiver) return;
      Rigidbody2D* body = r.body.get();
      if (r.body && !body) return;  // the body went with its object
      ContactReceivers& cache = body ? body->receivers_ : own->receivers_;
      // Within one contact each side hears of it while it is itself still
      // there: a bullet that puts itself back in the pool on contact must not
      // keep the robot from taking the hit, but gold that the robot has just
      // picked up hears nothing more.
      if (!live(*receiver)) continue;
      if (e.trigger)
        deliverTrigger(*receiver, cache, *other, e.begin);
      else
        deliverCollision(*receiver, cache, *own, *other, e, ownIsA);
    }
  };
  side(toA, true);
  side(toB, false);
}

void ContactTracker::deliverTrigger(GameObject& receiver, ContactReceivers& receivers, Collider2D& other,
                                    bool begin) {
  Ref<GameObject> self = &receiver;
  Ref<Collider2D> otherRef = &other;
  for (size_t i = 0; i < receiver.components().size(); ++i) {
    if (!self || !live(receiver) || !otherRef) return;
    ContactReceiver* c = receivers.at(receiver, i);
    if (!c) continue;
    if (begin)
      c->OnTriggerEnter2D(other);
    else
      c->OnTriggerExit2D(other);
  }
}

void ContactTracker::deliverCollision(GameObject& receiver, ContactReceivers& receivers, Collider2D& own,
                                      Collider2D& other, const Event& e, bool ownIsA) {
  // One kept record keeps its room for points; a delivery inside a handler's
  // delivery makes its own.
  Collision2D nested;
  Collision2D& col = delivering_ == 0 ? collision_ : nested;
  struct Depth {
    int& n;
    explicit Depth(int& d) : n(d) { ++n; }
    ~Depth() { --n; }
  } depth(delivering_);
  col.contacts.clear();
  col.relativeVelocity = {};
  col.collider = &other;
  col.otherCollider = &own;
  col.rigidbody = other.rigidbody_.get();
  col.otherRigidbody = own.rigidbody_.get();
  col.gameObject = &other.gameObject();
  col.transform = &other.transform();
  if (e.begin) {
    for (int i = 0; i < e.pointCount; ++i) {
      const ContactPoint2D& p = e.points[static_cast<size_t>(i)];
      col.contacts.push_back({p.point, ownIsA ? -p.normal : p.normal, p.separation});
    }
    col.relativeVelocity = ownIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  }
  Ref<GameObject> self = &receiver;
  Ref<Collider2D> otherRef = &other;
  for (size_t i = 0; i < receiver.components().size(); ++i) {
    if (!self || !live(receiver) || !otherRef) return;
    ContactReceiver* c = receivers.at(receiver, i);
    if (!c) continue;
    if (e.begin)
      c->OnCollisionEnter2D(col);
    else
      c->OnCollisionExit2D(col);
  }
}

}  // namespace engine
