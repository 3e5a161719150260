/*
 * Builds the objects that the physics tests run on and writes down the contacts they hear of.
 * Bodies and walls both start as a plain object that is given its layer and place first and its
 * components afterwards. Each hook of the log appends a line of text, and the two enter hooks then
 * store what was met before calling the test's own handler. Tests compare those lines whole or
 * count them by prefix.
 */
#include "tests/engine/physics/PhysicsTest.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/physics/Collider2D.hpp"

namespace physics_test {

GRENDIVAR_DEFINE_COMPONENT(ContactLog, engine::Component)

namespace {
std::string describe(const char* hook, engine::GameObject& other) {
  return std::string(hook) + " " + other.name() + "/" + other.tag();
}
}  // namespace

// The handler runs last because it may destroy or deactivate either object; by then the event is
// already logged. lastOther and lastOtherBody are raw pointers, so they must not be followed once
// that object is gone.
void ContactLog::OnTriggerEnter2D(engine::Collider2D& other) {
  events.push_back(describe("TriggerEnter", other.gameObject()));
  lastOther = &other.gameObject();
  lastOtherBody = other.attachedRigidbody();
  if (onTriggerEnter) onTriggerEnter(other);
}

void ContactLog::OnTriggerExit2D(engine::Collider2D& other) { events.push_back(describe("TriggerExit", other.gameObject())); }

void ContactLog::OnCollisionEnter2D(engine::Collision2D& c) {
  events.push_back(describe("CollisionEnter", *c.gameObject));
  lastContacts = c.contacts;
  lastOther = c.gameObject;
  lastOtherBody = c.rigidbody;
  if (onCollisionEnter) onCollisionEnter(c);
}

void ContactLog::OnCollisionExit2D(engine::Collision2D& c) { events.push_back(describe("CollisionExit", *c.gameObject)); }

// Matches from the start of a line: "TriggerEnter" counts such events from anything, and
// "TriggerEnter Gold1" would count Gold10 too.
int ContactLog::count(const std::string& prefix) const {
  int n = 0;
  for (const std::string& e : events)
    if (e.compare(0, prefix.size(), prefix) == 0) ++n;
  return n;
}

engine::GameObject* PhysicsTest::object(const std::string& name, engine::Vector2 at, int layer,
                                        engine::Transform* parent) {
  engine::GameObject* go = world().createGameObject(name, parent);
  go->setLayer(layer);
  if (parent)
    go->transform().setLocalPosition(at);
  else
    go->transform().setPosition(at);
  return go;
}

engine::Rigidbody2D* PhysicsTest::box(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                                      engine::RigidbodyType2D type, int layer) {
  engine::GameObject* go = object(name, at, layer);
  auto* rb = go->addComponent<engine::Rigidbody2D>();
  rb->setBodyType(type);
  go->addComponent<engine::BoxCollider2D>()->setSize(size);
  return rb;
}

engine::BoxCollider2D* PhysicsTest::wall(const std::string& name, engine::Vector2 at, engine::Vector2 size, bool trigger,
                                         int layer) {
  engine::GameObject* go = object(name, at, layer);
  auto* c = go->addComponent<engine::BoxCollider2D>();
  c->setSize(size);
  c->setIsTrigger(trigger);
  return c;
}

}  // namespace physics_test
