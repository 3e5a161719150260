// Hierarchy, transforms, component lookup and weak handles.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Transform.hpp"
#include "tests/support/EngineTest.hpp"

using engine::GameObject;
using engine::Vector3;

namespace {
// These tests build small object trees in the fixture's world, change them through transforms,
// components and active flags, and compare what the engine reports with values worked out by hand.
// The fixture adds nothing to its base, so each test starts by creating its own objects. Most
// checks need no frame to pass; only destruction waits for step(). The last two tests do the same
// for UI rectangles, whose position and size follow from the parent's rectangle.
class ObjectModelTest : public testing_support::EngineTest {};

// Compares each axis within 1e-4, since scaling and rotation go through float arithmetic. The
// checks are EXPECT and not ASSERT, so one call reports all the axes that are off; a failure names
// a line in here and not the caller's.
void expectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST_F(ObjectModelTest, WorldPositionsFollowTheParentAndReparentingCanKeepThem) {
  GameObject* parent = world().createGameObject("parent");
  GameObject* child = world().createGameObject("child", &parent->transform());
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setLocalScale({2, 2, 1});
  child->transform().setLocalPosition({1, 1, 0});
  // The parent's scale applies before its position: (1, 1, 0) times (2, 2, 1) is (2, 2, 0), plus
  // (10, 0, 0) is (12, 2, 0).
  expectNear(child->transform().position(), {12, 2, 0});

  // With true the world placement is kept, so what the parent gave moves into the local values:
  // position (12, 2, 0) and scale (2, 2, 1).
  child->transform().setParent(nullptr, true);
  expectNear(child->transform().position(), {12, 2, 0});
  expectNear(child->transform().localScale(), {2, 2, 1});

  // With false the local values are kept and the world position changes instead: (12, 2, 0)
  // doubled is (24, 4, 0), plus 10 in x is (34, 4, 0).
  child->transform().setParent(&parent->transform(), false);
  expectNear(child->transform().localPosition(), {12, 2, 0});
  expectNear(child->transform().position(), {34, 4, 0});
}

TEST_F(ObjectModelTest, TurningHalfAboutYMirrorsTheLocalXAxis) {
  GameObject* body = world().createGameObject("body");
  body->transform().rotate({0, 180, 0});
  expectNear(body->transform().right(), {-1, 0, 0});
  // A half turn about y equals half turns about x and z together, so the angles could be read back
  // in two ways; this pins the y form.
  expectNear(body->transform().localEulerAngles(), {0, 180, 0});
  // rotate adds to the present rotation: 180 and 180 make a full turn, and right() points along +x
  // again.
  body->transform().rotate({0, 180, 0});
  expectNear(body->transform().right(), {1, 0, 0});
}

TEST_F(ObjectModelTest, SiblingOrderAndMakeLastChild) {
  GameObject* p = world().createGameObject("p");
  GameObject* a = world().createGameObject("a", &p->transform());
  GameObject* b = world().createGameObject("b", &p->transform());
  GameObject* c = world().createGameObject("c", &p->transform());
  // The order goes from a, b, c to b, c, a, which puts a at index 2.
  a->transform().setAsLastSibling();
  EXPECT_EQ(p->transform().getChild(0), &b->transform());
  EXPECT_EQ(p->transform().getChild(2), &a->transform());
  EXPECT_EQ(a->transform().getSiblingIndex(), 2);
  // Moving c from index 1 to 0 pushes b back: c, b, a.
  c->transform().setSiblingIndex(0);
  EXPECT_EQ(p->transform().getChild(0), &c->transform());
}

TEST_F(ObjectModelTest, ComponentsInChildrenInHierarchyOrderActiveOrAll) {
  GameObject* root = world().createGameObject("root");
  GameObject* a = world().createGameObject("a", &root->transform());
  GameObject* a1 = world().createGameObject("a1", &a->transform());
  GameObject* b = world().createGameObject("b", &root->transform());
  // The components are added in an order unlike the hierarchy's, so a result sorted by creation
  // would fail below.
  for (GameObject* g : {a1, b, a}) g->addComponent<engine::SpriteRenderer>();
  // This also rules out a1, whose own flag stays on, because its parent is inactive.
  a->setActive(false);

  auto active = root->getComponentsInChildren<engine::SpriteRenderer>();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(&active[0]->gameObject(), b);

  // With true inactive objects count too. The walk visits a parent before its children and
  // finishes a branch before the next sibling: a, a1, b.
  auto all = root->getComponentsInChildren<engine::SpriteRenderer>(true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(&all[0]->gameObject(), a);
  EXPECT_EQ(&all[1]->gameObject(), a1);
  EXPECT_EQ(&all[2]->gameObject(), b);
  // The single lookup skips inactive objects as well, so it passes over a and a1 and returns b's.
  EXPECT_EQ(&root->getComponentInChildren<engine::SpriteRenderer>()->gameObject(), b);
}

TEST_F(ObjectModelTest, ActiveInHierarchyFollowsTheAncestors) {
  GameObject* root = world().createGameObject("root");
  GameObject* child = world().createGameObject("child", &root->transform());
  root->setActive(false);
  // activeSelf is the object's own flag and ignores the ancestors; activeInHierarchy takes them
  // into account.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  root->setActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(ObjectModelTest, HandlesReadEmptyOnceTheirObjectIsGoneEvenIfTheSlotIsReused) {
  GameObject* a = world().createGameObject("a");
  engine::Ref<GameObject> ref = a;
  engine::Destroy(a);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  step();
  EXPECT_FALSE(ref);
  GameObject* b = world().createGameObject("b");  // may take the freed slot
  // Even if b now sits where a was, the old handle must not come to life and refer to b.
  EXPECT_FALSE(ref);
  EXPECT_TRUE(engine::Ref<GameObject>(b));
}

// Anchor and pivot arithmetic of UI rectangles, against a 400 x 200 parent
// whose pivot is its centre.
TEST_F(ObjectModelTest, RectTransformAnchorsAndPivots) {
  // The last argument gives the object a RectTransform, which the next line needs.
  GameObject* parent = world().createGameObject("parent", nullptr, true);
  auto* prt = parent->rectTransform();
  prt->setSizeDelta({400, 200});
  // Size is sizeDelta plus the anchor span times the parent's size: in the last row 400 - 20 = 380
  // wide and 0 + 70 = 70 high. localPosition runs from the parent's pivot to the child's: in the
  // second row the anchor corner is (-200, -100), and adding (10, 20) gives (-190, -80).
  struct Case {
    engine::Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector3 localPosition;
    engine::Vector2 size;
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0, 0}, {100, 50}},
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80, 0}, {100, 50}},
      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {195, 95, 0}, {100, 50}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0}, {400, 200}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-20, 70}, {0, -100, 0}, {380, 70}},
  };
  for (const Case& c : cases) {
    GameObject* child = world().createGameObject("child", &parent->transform(), true);
    auto* rt = child->rectTransform();
    rt->setAnchorMin(c.anchorMin);
    rt->setAnchorMax(c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchored);
    expectNear(rt->localPosition(), c.localPosition);
    EXPECT_NEAR(rt->size().x, c.size.x, 1e-4f);
    EXPECT_NEAR(rt->size().y, c.size.y, 1e-4f);
  }
}

// The anchors span the parent's bottom edge. offsetMin places the lower left corner relative to
// anchorMin and offsetMax the upper right corner relative to anchorMax, so (0, 0) and (0, 70) give
// a strip of full width, 70 high.
TEST_F(ObjectModelTest, OffsetsMoveCornersAndKeepAnchors) {
  GameObject* parent = world().createGameObject("parent", nullptr, true);
  parent->rectTransform()->setSizeDelta({400, 200});
  auto* rt = world().createGameObject("strip", &parent->transform(), true)->rectTransform();
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({1, 0});
  rt->setPivot({0.5f, 0.5f});
  rt->setOffsetMin({0, 0});
  rt->setOffsetMax({0, 70});
  EXPECT_NEAR(rt->size().x, 400, 1e-4f);
  EXPECT_NEAR(rt->size().y, 70, 1e-4f);
  EXPECT_NEAR(rt->offsetMin().y, 0, 1e-4f);
  EXPECT_NEAR(rt->offsetMax().y, 70, 1e-4f);
  // The strip's bottom lies on the parent's bottom edge, at -100 from its centre, and its pivot is
  // halfway up the 70.
  EXPECT_NEAR(rt->localPosition().y, -100 + 35, 1e-4f);
}
