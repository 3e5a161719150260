// The components of an object that implement an interface, found again
// whenever the component list changes, and for whichever object is asked.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/InterfaceCache.hpp"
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
