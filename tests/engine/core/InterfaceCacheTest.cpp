// The components of an object that implement an interface, found again
// whenever the component list changes, and for whichever object is asked;
// and the cast beneath it, which learns each concrete class once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/InterfaceCache.hpp"
#include "engine/core/InterfaceCast.hpp"
#include "engine/core/World.hpp"
#include "tests/support/EngineTest.hpp"

namespace {

class Listener {
 public:
  virtual int id() const = 0;

 protected:
  ~Listener() = default;
};

class Plain : public engine::Component {};

class Hearing : public engine::Component, public Listener {
 public:
  explicit Hearing(int n = 0) : n_(n) {}
  int id() const override { return n_; }
  int n_;
};

// The listener at another place in the object: more bases before it.
class Padding {
 public:
  virtual ~Padding() = default;
  double weight[3] = {1, 2, 3};
};
class HearingLate : public engine::Component, public Padding, public Listener {
 public:
  int id() const override { return 40; }
};
// A class that hears although its base does not, and one that reaches the
// interface through a virtual base.
class PlainButHearing : public Plain, public Listener {
 public:
  int id() const override { return 50; }
};
class VirtualListener : public virtual Listener {
 public:
  int id() const override { return 60; }
};
class HearingVirtually : public engine::Component, public Padding, public VirtualListener {};

class InterfaceCacheTest : public testing_support::EngineTest {
 protected:
  // The ids of the listeners, position by position ("-" for none).
  static std::string heard(engine::InterfaceCache<Listener>& cache, engine::GameObject& go) {
    std::string out;
    for (size_t i = 0; i < go.components().size(); ++i) {
      Listener* l = cache.at(go, i);
      out += l ? std::to_string(l->id()) : "-";
    }
    return out;
  }
};

}  // namespace

TEST_F(InterfaceCacheTest, FollowsTheComponentListAndTheObjectAsked) {
  engine::GameObject* a = world().createGameObject("A");
  a->addComponent<Hearing>()->n_ = 1;
  a->addComponent<Plain>();
  a->addComponent<Hearing>()->n_ = 2;
  engine::InterfaceCache<Listener> cache;
  EXPECT_EQ(heard(cache, *a), "-1-2");  // the transform comes first
  EXPECT_EQ(cache.at(*a, 99), nullptr);

  Hearing* three = a->addComponent<Hearing>();
  three->n_ = 3;
  EXPECT_EQ(heard(cache, *a), "-1-23") << "an added component is found";

  engine::Destroy(a->components()[1].get());
  step();
  EXPECT_EQ(heard(cache, *a), "--23") << "a removed one is forgotten and the rest move up";

  // Another object with as many changes to its list: the object decides, not the count.
  engine::GameObject* b = world().createGameObject("B");
  b->addComponent<Plain>();
  b->addComponent<Hearing>()->n_ = 7;
  b->addComponent<Plain>();
  b->addComponent<Plain>();
  engine::Destroy(b->components()[3].get());
  step();
  ASSERT_EQ(b->componentsVersion(), a->componentsVersion());
  EXPECT_EQ(heard(cache, *b), "--7-");
  EXPECT_EQ(heard(cache, *a), "--23");
}

TEST_F(InterfaceCacheTest, TheCastFindsTheInterfaceWhereverEachClassKeepsIt) {
  engine::GameObject* go = world().createGameObject("Mixed");
  Hearing* nine = go->addComponent<Hearing>();
  nine->n_ = 9;
  std::vector<engine::Component*> order = {
      nine, go->addComponent<HearingLate>(), go->addComponent<Plain>(),
      go->addComponent<PlainButHearing>(), go->addComponent<HearingVirtually>()};
  // Twice over, so the second round is answered from what the first learned,
  // with the classes asked in an order that alternates their offsets.
  for (int round = 0; round < 2; ++round) {
    std::string out;
    for (engine::Component* c : order) {
      Listener* l = engine::interfaceCast<Listener>(c);
      EXPECT_EQ(l, dynamic_cast<Listener*>(c)) << "round " << round;
      out += l ? std::to_string(l->id()) + " " : "- ";
    }
    EXPECT_EQ(out, "9 40 - 50 60 ") << "round " << round;
  }
  EXPECT_EQ(engine::interfaceCast<Listener>(static_cast<engine::Component*>(nullptr)), nullptr);
  const engine::Component* constant = order[1];
  EXPECT_EQ(engine::interfaceCast<Listener>(constant)->id(), 40);
  // A class found by a cast through getComponent gets the same answers.
  EXPECT_EQ(go->getComponent<PlainButHearing>(), order[3]);
#if !defined(__EMSCRIPTEN__)
  // Another thread gets the same answers without touching the frame thread's table.
  std::string elsewhere;
  std::thread([&] {
    for (engine::Component* c : order) {
      Listener* l = engine::interfaceCast<Listener>(c);
      elsewhere += l ? std::to_string(l->id()) + " " : "- ";
    }
  }).join();
  EXPECT_EQ(elsewhere, "9 40 - 50 60 ");
#endif
}
