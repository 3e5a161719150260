// The world's hooks (added and removed while their phase runs) and the
// structure version that kept lists of the hierarchy rely on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "tests/support/EngineTest.hpp"

using engine::GameObject;
using engine::Phase;

namespace {
class WorldHooksTest : public testing_support::EngineTest {};
}  // namespace

TEST_F(WorldHooksTest, HooksAddedOrRemovedWhileTheirPhaseRunsTakeEffectAsPromised) {
  std::vector<std::string> ran;
  // The value 0 stands for "not added yet", which relies on addHook never returning 0 as an id. In
  // the second frame the id is set, so no further hook is added.
  int later = 0, self = 0;
  const int first = world().addHook(Phase::Render, [&] {
    ran.push_back("first");
    // Added now: not this frame, from the next one on.
    if (!later) later = world().addHook(Phase::Render, [&] { ran.push_back("later"); });
  });
  // The hook captures self by reference and reads it when it runs, by which time the id has been
  // assigned.
  self = world().addHook(Phase::Render, [&] {
    ran.push_back("self");
    world().removeHook(self);  // its function must outlive the call
  });
  // Declared before the remover so that its function can refer to it, yet filled in afterwards:
  // the victim must be added later to have its turn still ahead when it is removed.
  int victim = 0;
  world().addHook(Phase::Render, [&] {
    ran.push_back("remover");
    world().removeHook(victim);  // removed before its turn: it does not run
  });
  victim = world().addHook(Phase::Render, [&] { ran.push_back("victim"); });
  world().addHook(Phase::Tweens, [&] { ran.push_back("tweens"); });

  world().step(1.0f / 60);
  // "tweens" comes first although it was added last, since phases have their own order; within
  // Render the hooks run in the order they were added.
  EXPECT_EQ(ran, (std::vector<std::string>{"tweens", "first", "self", "remover"}));
  EXPECT_EQ(world().hookCount(), 4u);  // first, remover, tweens, later

  ran.clear();
  world().step(1.0f / 60);
  EXPECT_EQ(ran, (std::vector<std::string>{"tweens", "first", "remover", "later"}));

  world().removeHook(first);
  world().removeHook(first);  // twice is harmless
  ran.clear();
  world().step(1.0f / 60);
  EXPECT_EQ(ran, (std::vector<std::string>{"tweens", "remover", "later"}));
}

TEST_F(WorldHooksTest, TheStructureVersionMovesOnWithEveryChangeOfTheHierarchy) {
  GameObject* a = world().createGameObject("a");
  GameObject* b = world().createGameObject("b");
  GameObject* c = world().createGameObject("c", &a->transform());
  engine::SpriteRenderer* sprite = c->addComponent<engine::SpriteRenderer>();
  world().step(1.0f / 60);

  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves;
  };
  // The cases depend on their order. Enabling is a change only after the disabling before it, and
  // c moves below b before a is destroyed, so it is not destroyed along with a.
  const Case cases[] = {
      {"an object made", [&] { world().createGameObject("d"); }, true},
      {"a component added", [&] { b->addComponent<engine::SpriteRenderer>(); }, true},
      {"a component disabled", [&] { sprite->setEnabled(false); }, true},
      {"a component enabled", [&] { sprite->setEnabled(true); }, true},
      {"an object deactivated", [&] { c->setActive(false); }, true},
      {"an object activated", [&] { c->setActive(true); }, true},
      {"a parent changed", [&] { c->transform().setParent(&b->transform()); }, true},
      {"a sibling order changed", [&] { b->transform().setAsFirstSibling(); }, true},
      {"an object destroyed", [&] { world().destroyImmediate(a); }, true},
      {"a position changed", [&] { b->transform().setPosition({4, 5, 0}); }, false},
      {"a name changed", [&] { b->setName("bee"); }, false},
      {"the same activity again", [&] { b->setActive(true); }, false},
  };
  for (const Case& k : cases) {
    // Read anew for each case, so a version moved by an earlier case cannot pass for a change in
    // this one.
    const uint64_t before = world().structureVersion();
    k.change();
    EXPECT_EQ(world().structureVersion() != before, k.moves) << k.what;
  }
}
