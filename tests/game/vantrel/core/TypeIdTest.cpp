// Components are looked up by their type ids (TypeInfo::isA), not by casts,
// so every class must declare the base it really has. For every component
// type the game and the engine register: an instance is of every registered
// type the cast says it is, and of no other.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeInfo.hpp"
#include "tests/support/GameTest.hpp"

namespace {
class TypeIdTest : public testing_support::GameTest {};
}  // namespace

TEST_F(TypeIdTest, EveryRegisteredClassDeclaresTheBaseItReallyHas) {
  const std::vector<const engine::TypeInfo*> types = engine::TypeRegistry::global().all();
  ASSERT_GT(types.size(), 100u);  // the engine's and the game's own
  engine::GameObject* holder = world().createGameObject("holder");
  holder->setActive(false);  // the instances only need to exist
  int made = 0;
  for (const engine::TypeInfo* type : types) {
    ASSERT_TRUE(type->isInstance) << type->name;
    if (!type->create || type->isA(engine::Transform::staticType())) continue;  // an object has one transform
    engine::Component* c = holder->addComponent(*type);
    ASSERT_NE(c, nullptr) << type->name;
    ++made;
    EXPECT_EQ(&c->type(), type) << type->name << " reports another type";
    for (const engine::TypeInfo* other : types)
      EXPECT_EQ(c->type().isA(*other), other->isInstance(*c)) << type->name << " as " << other->name;
  }
  EXPECT_GT(made, 100);
}
