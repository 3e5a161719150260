/*
 * Pins down how the older pool hands out and takes back objects through static calls, which work
 * with or without a live pool. Without one, a fetched object is copied from its template and
 * destroyed on return. With one, returned objects wait in gameObjectList and are found again by
 * name. Passing true as the second argument of getGameObjet also puts the object in
 * listRecycleGameObject, and raising OnChangeLevelStart takes those objects back. Either list may
 * hold objects that have since been destroyed, so the pool has to cope with dead references.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/pool/GameObjectPoolOld.hpp"
#include "tests/game/vantrel/pool/PoolTestBase.hpp"

namespace {

using engine::GameObject;
using engine::Ref;

class OldPoolTest : public PoolTestBase {
 protected:
  GameObjectPoolOld* makePool() {
    auto* pool = object("OldPool")->addComponent<GameObjectPoolOld>();
    step();
    return pool;
  }
};

TEST_F(OldPoolTest, WithoutAPoolObjectsAreMadeUntrackedAndDestroyedOnReturn) {
  GameObject* go = GameObjectPoolOld::getGameObjet("PoolProbe", true);
  EXPECT_EQ(go->name(), "PoolProbe");
  EXPECT_EQ(go->tag(), "fromVantrel");
  Ref<GameObject> handle(go);
  GameObjectPoolOld::returnGameObject(go);
  GameObjectPoolOld::returnGameObject(nullptr);
  step();
  EXPECT_FALSE(handle);
}

TEST_F(OldPoolTest, TemplatesComeFromTheKitFolderThenThePlainPathThenAnEmptyObject) {
  makePool();
  EXPECT_EQ(GameObjectPoolOld::getGameObjet("PoolProbe", false)->tag(), "fromVantrel");
  GameObject* root = GameObjectPoolOld::getGameObjet("PoolRootOnly", false);
  EXPECT_EQ(root->tag(), "fromRoot");
  EXPECT_EQ(root->name(), "PoolRootOnly");
  EXPECT_EQ(GameObjectPoolOld::getGameObjet("PoolLevelsOnly", false)->name(), "EmptyGameObject");  // no level folder here
  EXPECT_TRUE(log().contains("没找到素材PoolLevelsOnly"));
  EXPECT_EQ(GameObjectPoolOld::instance->listPoolGameObject.size(), 3u);
}

TEST_F(OldPoolTest, ALevelChangeTakesBackOnlyTheMarkedObjects) {
  GameObjectPoolOld* pool = makePool();
  GameObject* marked = GameObjectPoolOld::getGameObjet("PoolProbe", true);
  GameObject* kept = GameObjectPoolOld::getGameObjet("PoolProbe", false);
  Ref<GameObject> gone(GameObjectPoolOld::getGameObjet("PoolProbe", true));
  engine::Destroy(gone.get());
  step();
  // The destroyed object is still listed, so the handler run by the raise below meets a dead
  // reference and must pass over it.
  EXPECT_EQ(pool->listRecycleGameObject.size(), 2u);

  GameEvent::OnChangeLevelStart.raise(nullptr);
  EXPECT_FALSE(marked->activeSelf());
  EXPECT_EQ(marked->parent(), &pool->gameObject());
  EXPECT_TRUE(kept->activeSelf());
  EXPECT_TRUE(pool->listRecycleGameObject.empty());
  ASSERT_EQ(pool->gameObjectList.size(), 1u);
  EXPECT_EQ(pool->gameObjectList[0].get(), marked);
  // Reused objects are not counted again among those the pool made.
  EXPECT_EQ(GameObjectPoolOld::getGameObjet("PoolProbe", false), marked);
  EXPECT_EQ(pool->listPoolGameObject.size(), 3u);
}

TEST_F(OldPoolTest, ActiveOrDestroyedFreeEntriesAreDroppedOnTheWay) {
  GameObjectPoolOld* pool = makePool();
  GameObject* a = GameObjectPoolOld::getGameObjet("PoolProbe", false);
  GameObject* other = GameObjectPoolOld::getGameObjet("PoolRootOnly", false);
  GameObject* b = GameObjectPoolOld::getGameObjet("PoolProbe", false);
  GameObject* c = GameObjectPoolOld::getGameObjet("PoolProbe", false);
  for (GameObject* go : {a, other, b, c}) GameObjectPoolOld::returnGameObject(go);
  c->setActive(true);      // reactivated while parked
  engine::Destroy(b);      // destroyed while parked
  step();
  // The free list is [a, other, b, c] and is searched from its newest end: c is active and b is
  // dead, so both go, other has the wrong name and is passed over, and a matches.
  EXPECT_EQ(GameObjectPoolOld::getGameObjet("PoolProbe", false), a);
  // c and b were dropped; the differently named object stays.
  ASSERT_EQ(pool->gameObjectList.size(), 1u);
  EXPECT_EQ(pool->gameObjectList[0].get(), other);
}

TEST_F(OldPoolTest, UIElementsAreDestroyedAndObjectsAreListedOnce) {
  GameObjectPoolOld* pool = makePool();
  // The third argument makes this a UI object, with a RectTransform; such an object is destroyed
  // on return even though a pool is live.
  Ref<GameObject> ui(object("Label", nullptr, true));
  GameObjectPoolOld::returnGameObject(ui.get());
  step();
  EXPECT_FALSE(ui);

  GameObject* a = GameObjectPoolOld::getGameObjet("PoolProbe", false);
  GameObjectPoolOld::returnGameObject(a);
  GameObjectPoolOld::returnGameObject(a);
  EXPECT_EQ(pool->gameObjectList.size(), 1u);
  EXPECT_EQ(GameObjectPoolOld::getGameObjet("PoolProbe", false), a);
  // A second entry for a would hand the same object to two callers.
  EXPECT_NE(GameObjectPoolOld::getGameObjet("PoolProbe", false), a);
}

TEST_F(OldPoolTest, ThePoolListensForLevelChangesOnlyWhileItLives) {
  // The event is not tied to one pool, so this also shows that no earlier pool is still
  // subscribed.
  EXPECT_EQ(GameEvent::OnChangeLevelStart.count(), 0u);
  GameObjectPoolOld* pool = makePool();
  EXPECT_EQ(GameObjectPoolOld::instance.get(), pool);
  EXPECT_EQ(GameEvent::OnChangeLevelStart.count(), 1u);
  engine::Destroy(&pool->gameObject());
  step();
  EXPECT_EQ(GameEvent::OnChangeLevelStart.count(), 0u);
  EXPECT_FALSE(GameObjectPoolOld::instance);
}

TEST_F(OldPoolTest, MissingPicturesFallBackToTheRedStandIn) {
  const engine::Sprite* s = GameObjectPoolOld::getSprite("no/such/picture");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->path(), "SpriteRedRect");
  const engine::Texture2D* t = GameObjectPoolOld::getTexture("no/such/picture");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->path(), "SpriteRedRect");
  EXPECT_EQ(GameObjectPoolOld::getSprite("SpriteRedRect"), s);
}

}  // namespace
