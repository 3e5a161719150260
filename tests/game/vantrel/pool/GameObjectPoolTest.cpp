#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/pool/AniControl.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "tests/game/vantrel/pool/PoolTestBase.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

class PoolTest : public PoolTestBase {
 protected:
  GameObjectPool* makePool() {
    GameObject* go = object("Pool");
    auto* pool = go->addComponent<GameObjectPool>();
    step();  // the pool takes over when it starts
    return pool;
  }
};

TEST_F(PoolTest, WithoutAPoolFetchingGivesAnEmptyObjectAndGivingBackDestroys) {
  GameObject* go = GameObjectPool::getGameObjet("Bomb");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "GameObject");
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->components().size(), 1u);  // the transform only
  EXPECT_TRUE(log().contains("Pool没有初始化 无法获得:Bomb"));

  engine::Ref<GameObject> handle(go);
  GameObjectPool::returnGameObject(go);
  step();
  EXPECT_FALSE(handle);
}

TEST_F(PoolTest, TheObjectGivenBackLastComesOutFirst) {
  GameObjectPool* pool = makePool();
  GameObject* a = GameObjectPool::getGameObjet("PoolProbe");
  GameObject* b = GameObjectPool::getGameObjet("PoolProbe");
  ASSERT_NE(a, b);
  GameObjectPool::returnGameObject(a);
  GameObjectPool::returnGameObject(b);
  EXPECT_EQ(pool->listPoolGameObjects.size(), 2u);

  // The free list is [a, b] and the newest matching entry is taken, so b comes first. Each fetch
  // removes its entry, and c, made once the list is empty, isn't added until it is given back.
  EXPECT_EQ(GameObjectPool::getGameObjet("PoolProbe"), b);
  EXPECT_EQ(GameObjectPool::getGameObjet("PoolProbe"), a);
  GameObject* c = GameObjectPool::getGameObjet("PoolProbe");
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_TRUE(pool->listPoolGameObjects.empty());
}

TEST_F(PoolTest, NewObjectsAreActiveAtTheTopAndReusedOnesInactiveUnderThePool) {
  GameObjectPool* pool = makePool();
  GameObject* holder = object("Holder");
  holder->transform().setPosition({10, 0, 0});
  GameObject* go = GameObjectPool::getGameObjet("PoolProbe");
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->parent(), nullptr);

  go->transform().setParent(&holder->transform(), false);
  go->transform().setLocalPosition({1, 2, 0});
  GameObjectPool::returnGameObject(go);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->parent(), &pool->gameObject());
  // The holder at (10, 0, 0) plus the local (1, 2, 0) gives (11, 2, 0); moving under the pool must
  // keep that, not the local offset.
  EXPECT_EQ(go->transform().position(), (Vector3{11, 2, 0}));  // the world position is kept

  GameObject* again = GameObjectPool::getGameObjet("PoolProbe");
  EXPECT_EQ(again, go);
  // A reused object comes out just as it was parked, so a caller has to set its parent and switch
  // it on; a new one needs neither.
  EXPECT_FALSE(again->activeSelf());
  EXPECT_EQ(again->parent(), &pool->gameObject());
}

// One fetch and what identifies its result: the tag tells which template was copied, since
// templates in different folders can share a name.
struct SourceCase {
  const char* name;
  const char* tag;       // which template the copy came from
  const char* objectName;
};

// GoogleTest finds this by argument type and uses it to show a case; otherwise it would print the
// struct's raw bytes. It must stay in the namespace of SourceCase to be found.
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class PoolSources : public PoolTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(PoolSources, TemplatesComeFromTheKitFolderThenTheLevelsFolderThenAnEmptyObject) {
  makePool();
  GameObject* go = GameObjectPool::getGameObjet(GetParam().name);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), GetParam().objectName);
  EXPECT_EQ(go->tag(), GetParam().tag);
  EXPECT_TRUE(go->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Folders, PoolSources,
                         ::testing::Values(SourceCase{"PoolProbe", "fromVantrel", "PoolProbe"},
                                           SourceCase{"PoolShared", "fromVantrel", "PoolShared"},
                                           // The copy takes the requested name, not the template's own.
                                           SourceCase{"PoolLevelsOnly", "fromLevels", "PoolLevelsOnly"},
                                           SourceCase{"NoSuchThing", "Untagged", "NoSuchThing-EmptyGameObject"}));

TEST_F(PoolTest, AMissingTemplateIsReportedAndStillGivesAnObjectThatCanComeBack) {
  GameObjectPool* pool = makePool();
  GameObject* go = GameObjectPool::getGameObjet("NoSuchThing");
  EXPECT_TRUE(log().contains("没找到素材NoSuchThing"));
  GameObjectPool::returnGameObject(go);
  EXPECT_EQ(pool->listPoolGameObjects.size(), 1u);
  // Given back under its placeholder name, it is not found under the asked one.
  EXPECT_NE(GameObjectPool::getGameObjet("NoSuchThing"), go);
}

TEST_F(PoolTest, TheScenesTemplateListComesBeforeTheResourceFolders) {
  GameObjectPool* pool = makePool();
  const auto* other = engine::Template::fromJson("scene/Other", {{"name", "Other"}, {"tag", "fromScene"}});
  const auto* shared = engine::Template::fromJson("scene/PoolShared", {{"name", "PoolShared"}, {"tag", "fromScene"}});
  // The null entry and the non-matching one come first, so the search has to skip both to reach
  // the third.
  pool->listPrefabs = {nullptr, other, shared};
  EXPECT_EQ(GameObjectPool::getGameObjet("PoolShared")->tag(), "fromScene");
  EXPECT_EQ(GameObjectPool::getGameObjet("PoolProbe")->tag(), "fromVantrel");  // not in the list
}

TEST_F(PoolTest, AFreeObjectThatWasReactivatedIsSkipped) {
  GameObjectPool* pool = makePool();
  GameObject* a = GameObjectPool::getGameObjet("PoolProbe");
  GameObject* b = GameObjectPool::getGameObjet("PoolProbe");
  GameObjectPool::returnGameObject(a);
  GameObjectPool::returnGameObject(b);
  b->setActive(true);  // someone switched it back on while it waited
  // The search starts at b, finds it active and goes on to a. The next fetch sees only b and makes
  // a new copy. Handing b out would give an object already in use to a second caller.
  EXPECT_EQ(GameObjectPool::getGameObjet("PoolProbe"), a);
  GameObject* fresh = GameObjectPool::getGameObjet("PoolProbe");
  EXPECT_NE(fresh, b);
  EXPECT_EQ(pool->listPoolGameObjects.size(), 1u);  // b stays listed
}

TEST_F(PoolTest, GivingBackTwiceKeepsOneEntry) {
  GameObjectPool* pool = makePool();
  GameObject* a = GameObjectPool::getGameObjet("PoolProbe");
  GameObjectPool::returnGameObject(a);
  GameObjectPool::returnGameObject(a);
  GameObjectPool::returnGameObject(nullptr);
  EXPECT_EQ(pool->listPoolGameObjects.size(), 1u);
  EXPECT_EQ(GameObjectPool::getGameObjet("PoolProbe"), a);
  EXPECT_NE(GameObjectPool::getGameObjet("PoolProbe"), a);
}

TEST_F(PoolTest, AFreeObjectDestroyedWhileParkedIsForgotten) {
  GameObjectPool* pool = makePool();
  GameObject* a = GameObjectPool::getGameObjet("PoolProbe");
  GameObjectPool::returnGameObject(a);
  engine::Destroy(a);
  step();
  GameObject* b = GameObjectPool::getGameObjet("PoolProbe");
  EXPECT_NE(b, nullptr);
  EXPECT_TRUE(b->activeSelf());  // a new copy
  // The fetch drops the dead entry on its way, and the new copy is not listed while it is out.
  EXPECT_TRUE(pool->listPoolGameObjects.empty());
}

TEST_F(PoolTest, ThePoolIsLiveFromItsStartUntilItIsDestroyed) {
  GameObject* first = object("Pool1");
  first->addComponent<GameObjectPool>();
  EXPECT_FALSE(GameObjectPool::instance);
  step();
  ASSERT_TRUE(GameObjectPool::instance);
  EXPECT_EQ(&GameObjectPool::instance->gameObject(), first);

  GameObject* second = object("Pool2");
  second->addComponent<GameObjectPool>();
  step();
  EXPECT_EQ(&GameObjectPool::instance->gameObject(), second);
  // A pool may clear instance only while it is the published one; clearing it here would leave the
  // second pool unreachable.
  engine::Destroy(first);  // the older pool going away leaves the newer one live
  step();
  ASSERT_TRUE(GameObjectPool::instance);
  EXPECT_EQ(&GameObjectPool::instance->gameObject(), second);
  engine::Destroy(second);
  step();
  EXPECT_FALSE(GameObjectPool::instance);
}

TEST_F(PoolTest, ParkedObjectsGoWithThePool) {
  GameObjectPool* pool = makePool();
  engine::Ref<GameObject> a(GameObjectPool::getGameObjet("PoolProbe"));
  GameObjectPool::returnGameObject(a.get());
  // Parked objects are children of the pool's object, so destroying that destroys them too, and a
  // handle held elsewhere turns false.
  engine::Destroy(&pool->gameObject());
  step();
  EXPECT_FALSE(a);
}

TEST_F(PoolTest, AReturnedBodyComesOutAgainAtRest) {
  makePool();
  GameObject* bomb = GameObjectPool::getGameObjet("PoolProbe");
  auto* body = bomb->addComponent<engine::Rigidbody2D>();
  // Without gravity, motion after reuse could only come from velocity left over from the first
  // use.
  body->setGravityScale(0);
  body->setVelocity({4, 7});
  body->setAngularVelocity(90);
  body->setAngularDrag(2);
  step(3);
  // Guards the test itself: had the body not been moving, the zero checks below would prove
  // nothing.
  ASSERT_NE(body->velocity(), (engine::Vector2{0, 0}));
  GameObjectPool::returnGameObject(bomb);

  GameObject* again = GameObjectPool::getGameObjet("PoolProbe");
  ASSERT_EQ(again, bomb);
  again->transform().setParent(nullptr);
  again->setActive(true);
  EXPECT_EQ(body->velocity(), (engine::Vector2{0, 0}));
  EXPECT_EQ(body->angularVelocity(), 0);
  // The drag of 2 is set back to 0 as well, so a caller that wants drag must set it again after a
  // reuse.
  EXPECT_EQ(body->angularDrag(), 0);
  step(3);
  EXPECT_EQ(body->velocity(), (engine::Vector2{0, 0}));  // no gravity: it stays at rest
  EXPECT_EQ(body->angularVelocity(), 0);
}

// Warmed objects are made when the pool starts and parked without waking: a
// cue that plays when its object is enabled or disabled is heard only when a
// caller takes one out and switches it on.
TEST_F(PoolTest, WarmedObjectsWaitParkedAndAsleepUntilTheyAreTakenOut) {
  // The cue fires on enable and on disable alike, so waking a copy during warm-up, or switching it
  // off while awake, would leave a trace in the audio list.
  const auto* cued = engine::Template::fromJson(
      "scene/Cued", {{"name", "Cued"},
                     {"components", {{{"type", "SoundCue"}, {"clip", "audio/fx/probe"}, {"playOnEnable", true},
                                      {"playOnDisable", true}}}}});
  GameObject* poolObject = object("Pool");
  auto* pool = poolObject->addComponent<GameObjectPool>();
  // Both lists are filled before the step because the pool warms up when it starts.
  pool->listPrefabs = {cued};
  pool->warmUp = {"Cued", "PoolProbe", "Cued"};
  step();
  ASSERT_EQ(pool->listPoolGameObjects.size(), 3u);
  ASSERT_EQ(poolObject->transform().childCount(), 3) << "the holder they were made in is gone";
  for (const auto& parked : pool->listPoolGameObjects) {
    ASSERT_TRUE(parked);
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_EQ(parked->parent(), poolObject);
  }
  EXPECT_EQ(pool->listPoolGameObjects[1]->name(), "PoolProbe");
  EXPECT_EQ(pool->listPoolGameObjects[1]->transform().childCount(), 1) << "a whole copy of the template";
  EXPECT_TRUE(engine::Audio::current().cues().empty()) << "nothing woke while it was made and parked";

  // Read before the fetch, which removes the entry. The list is [Cued, PoolProbe, Cued], so the
  // last entry is the one expected.
  GameObject* warmedLast = pool->listPoolGameObjects[2].get();
  GameObject* first = GameObjectPool::getGameObjet("Cued");
  EXPECT_EQ(first, warmedLast) << "taken from the warmed ones, not made";
  EXPECT_EQ(pool->listPoolGameObjects.size(), 2u);
  first->transform().setParent(nullptr);
  first->setActive(true);
  ASSERT_EQ(engine::Audio::current().cues().size(), 1u);
  EXPECT_EQ(engine::Audio::current().cues()[0].path, "audio/fx/probe");
  // The list is now [Cued, PoolProbe]: the newest entry has the wrong name and is passed over, and
  // PoolProbe remains.
  GameObject* second = GameObjectPool::getGameObjet("Cued");
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(pool->listPoolGameObjects.size(), 1u);
}

TEST_F(PoolTest, TheDebugTextCountsFreeObjectsWhileItsCanvasIsShown) {
  GameObject* canvasObject = object("DebugCanvas", nullptr, true);
  auto* canvas = canvasObject->addComponent<engine::Canvas>();
  auto* text = object("Count", &canvasObject->transform(), true)->addComponent<engine::Text>();
  auto* pool = object("Pool")->addComponent<GameObjectPool>();
  pool->_canvas = canvas;
  pool->_debugText = text;
  step();
  EXPECT_EQ(text->text, "Pool:0");
  GameObject* a = GameObjectPool::getGameObjet("PoolProbe");
  GameObject* b = GameObjectPool::getGameObjet("PoolProbe");
  GameObjectPool::returnGameObject(a);
  GameObjectPool::returnGameObject(b);
  step();
  EXPECT_EQ(text->text, "Pool:2");
  canvasObject->setActive(false);
  // Lowers the free count from 2 to 1 while the canvas is hidden, so the unchanged Pool:2 shows
  // that the text isn't refreshed then.
  GameObjectPool::getGameObjet("PoolProbe");
  step();
  EXPECT_EQ(text->text, "Pool:2");
}

TEST_F(PoolTest, AnimationEndsGiveTheObjectBackOrHideIt) {
  GameObjectPool* pool = makePool();
  GameObject* swing = GameObjectPool::getGameObjet("PoolProbe");
  auto* ani = swing->addComponent<AniControl>();
  // Animation events call operations by name.
  ani->type().findMethod("EndReturnGameObject")->invoke(*ani);
  EXPECT_FALSE(swing->activeSelf());
  EXPECT_EQ(pool->listPoolGameObjects.size(), 1u);

  // This object did not come from the pool. EndUnActive only hides it, so the free count stays at
  // the 1 left by the swing.
  GameObject* other = object("Other");
  auto* ani2 = other->addComponent<AniControl>();
  ani2->type().findMethod("EndUnActive")->invoke(*ani2);
  EXPECT_FALSE(other->activeSelf());
  EXPECT_EQ(pool->listPoolGameObjects.size(), 1u);
}

}  // namespace
