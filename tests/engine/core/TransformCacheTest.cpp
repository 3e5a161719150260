// Kept world values: whatever was changed, and whatever was read before, a
// transform answers exactly (bit for bit) what computing through the parent
// chain from the local values gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Transform.hpp"
#include "tests/support/EngineTest.hpp"

using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Rect;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

class TransformCacheTest : public testing_support::EngineTest {};

// Stricter than ==: 0.0 and -0.0 count as different, while two NaNs with the same bits count as
// equal. It compares raw bytes, so T must be a plain value type without padding.
template <typename T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The world values computed from scratch, the way the transform computed
// them before it kept anything.
struct Reference {
  // Climbs only while the parent is itself a rectangle. Under a root or a plain transform the
  // result is the empty rectangle, so anchors add nothing and the size is sizeDelta alone.
  static Rect parentRect(const Transform& t) {
    const Transform* p = t.parent();
    if (!p || !p->isRect()) return {};
    return rect(static_cast<const RectTransform&>(*p));
  }
  // Calls parentRect, which calls back here, one level up each time. With a parent 100 wide,
  // anchors 0 and 0.5, sizeDelta 10 and pivot 0.5, the width is 0.5 * 100 + 10 = 60 and x is -30.
  static Rect rect(const RectTransform& rt) {
    Rect p = parentRect(rt);
    Vector2 s{(rt.anchorMax().x - rt.anchorMin().x) * p.width + rt.sizeDelta().x,
              (rt.anchorMax().y - rt.anchorMin().y) * p.height + rt.sizeDelta().y};
    return {-rt.pivot().x * s.x, -rt.pivot().y * s.y, s.x, s.y};
  }
  // A rectangle's local position is derived again from its anchors, because its own
  // localPosition() is one of the values being checked. With a parent at x -50 and 100 wide,
  // anchors 0 and 1, pivot 0.25 and anchored x 3, the reference point is -25 and the result -22.
  static Vector3 localPosition(const Transform& t) {
    if (!t.isRect()) return t.localPosition();
    const auto& rt = static_cast<const RectTransform&>(t);
    Rect p = parentRect(t);
    Vector2 lo{p.x + rt.anchorMin().x * p.width, p.y + rt.anchorMin().y * p.height};
    Vector2 hi{p.x + rt.anchorMax().x * p.width, p.y + rt.anchorMax().y * p.height};
    Vector2 ref{engine::mathf::lerp(lo.x, hi.x, rt.pivot().x), engine::mathf::lerp(lo.y, hi.y, rt.pivot().y)};
    Vector3 a = rt.anchoredPosition3D();
    return {ref.x + a.x, ref.y + a.y, a.z};
  }
  // Multiplies as (parent chain) * local at every level. Float products round, so grouping them in
  // another way could change the last bits and fail the comparison.
  static Matrix4x4 world(const Transform& t) {
    Matrix4x4 local = Matrix4x4::trs(localPosition(t), t.localRotation(), t.localScale());
    return t.parent() ? world(*t.parent()) * local : local;
  }
  // Sends the local position through the parent's matrix instead of reading it out of the object's
  // own matrix; the two may round differently. A root gives its local position untouched.
  static Vector3 position(const Transform& t) {
    return t.parent() ? world(*t.parent()).multiplyPoint(localPosition(t)) : localPosition(t);
  }
  // Normalizes once per level below the root, and returns a root's rotation as it was set.
  // Normalizing only at the end could give other bits.
  static Quaternion rotation(const Transform& t) {
    return t.parent() ? (rotation(*t.parent()) * t.localRotation()).normalized() : t.localRotation();
  }
  // Multiplies the scales down the chain and leaves rotation out, so this is not the same as
  // taking the scale from the world matrix.
  static Vector3 scale(const Transform& t) {
    return t.parent() ? Vector3::scale(scale(*t.parent()), t.localScale()) : t.localScale();
  }
};

// Every kept value of `t` against the reference; a message names what differs.
std::string mismatch(const Transform& t) {
  // Stops at the first difference and returns an empty string when all agree. The getters called
  // here are also what makes the transform keep its values, so a check doubles as a read in the
  // tests below.
  const std::string who = t.gameObject().name() + ": ";
  if (!sameBits(t.localToWorldMatrix(), Reference::world(t))) return who + "world matrix";
  if (!sameBits(t.worldToLocalMatrix(), Reference::world(t).inverse())) return who + "inverse";
  if (!sameBits(t.position(), Reference::position(t))) return who + "position";
  if (!sameBits(t.rotation(), Reference::rotation(t))) return who + "rotation";
  if (!sameBits(t.lossyScale(), Reference::scale(t))) return who + "scale";
  // The casts are valid only because isRect() is tested first.
  if (t.isRect() && !sameBits(static_cast<const RectTransform&>(t).rect(), Reference::rect(static_cast<const RectTransform&>(t))))
    return who + "rect";
  if (t.isRect() && !sameBits(t.localPosition(), Reference::localPosition(t))) return who + "rect's local position";
  return {};
}

}  // namespace

TEST_F(TransformCacheTest, ChangesAnywhereInTheTreeAlwaysReadAsTheChainComputesThem) {
  // A tree that mixes plain transforms and rectangles at every depth:
  // rectangles under rectangles (sizes flow down), a rectangle under a plain
  // transform (a zero parent rectangle), plain ones under rectangles.
  std::vector<GameObject*> objects;
  GameObject* root = world().createGameObject("root", nullptr, true);
  objects.push_back(root);
  const bool rect[] = {true, false, true, true, false, true, true, false, true, true, false};
  // The parent index i / 2 never passes the objects made so far, as o0 is objects[1]. So o0 and o1
  // hang below the root, o2 and o3 below o0, and o10 below o4.
  for (int i = 0; i < 11; ++i) {
    std::string name = "o";
    name += std::to_string(i);
    objects.push_back(world().createGameObject(name, &objects[static_cast<size_t>(i / 2)]->transform(), rect[i]));
  }

  // A fixed seed repeats the same run, so the operation number in a failure message leads back to
  // the change that caused it.
  std::mt19937 rng(17);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  // Gives eighths from -12.5 to 12.375, which floats hold exactly. The cast to int comes before
  // the subtraction because rng() is unsigned and would wrap below zero.
  auto value = [&] { return static_cast<float>(static_cast<int>(rng() % 200) - 100) / 8.0f; };
  auto angle = [&] { return static_cast<float>(rng() % 360); };
  for (int op = 0; op < 3000; ++op) {
    Transform& t = objects[pick(objects.size())]->transform();
    RectTransform* rt = t.isRect() ? static_cast<RectTransform*>(&t) : nullptr;
    // Cases 9 to 15 use rt, which is null for a plain transform, so those draw from 0 to 8 only. A
    // new case must keep this split and both counts in step.
    switch (pick(rt ? 16 : 9)) {
      case 0: t.setLocalPosition({value(), value(), value()}); break;
      case 1: t.setPosition({value(), value(), 0}); break;
      case 2: t.setLocalEulerAngles({0, pick(4) == 0 ? 180.0f : 0.0f, angle()}); break;
      case 3: t.rotate({0, 0, angle()}, pick(2) ? engine::Space::World : engine::Space::Self); break;
      // Scales run from -2.125 to 4.09375. A value of -4 gives exactly 0, so mirrored and
      // flattened objects, whose matrix has no true inverse, are compared as well.
      case 4: t.setLocalScale({value() / 4 + 1, value() / 4 + 1, 1}); break;
      case 5: t.setRotation(Quaternion::euler({0, 0, angle()})); break;
      case 6: {
        // Anywhere but below itself.
        Transform& to = objects[pick(objects.size())]->transform();
        // A parent below t would close the chain into a loop, and the recursion in Reference would
        // never end.
        if (!to.isChildOf(t)) t.setParent(&to, pick(2) == 0);
        break;
      }
      case 7: t.setLocalPosition(t.localPosition()); break;  // the same value again
      case 8: t.setParent(pick(3) == 0 ? nullptr : &root->transform(), true); break;
      // Minimum and maximum are drawn independently, so the minimum can lie beyond the maximum.
      // Anchors 1 and 0 under a parent 40 wide with sizeDelta 10 give a width of -30, which must
      // match too.
      case 9: rt->setAnchorMin({pick(3) * 0.5f, pick(3) * 0.5f}); break;
      case 10: rt->setAnchorMax({pick(3) * 0.5f, pick(3) * 0.5f}); break;
      case 11: rt->setPivot({pick(5) * 0.25f, pick(5) * 0.25f}); break;
      case 12: rt->setSizeDelta({value() * 4, value() * 4}); break;
      case 13: rt->setAnchoredPosition({value(), value()}); break;
      case 14: rt->setOffsetMin({value(), value()}); break;
      // Picks either axis and a size from 0 to 99.5.
      case 15: rt->setSizeWithCurrentAnchors(static_cast<int>(pick(2)), value() * 4 + 50); break;
    }
    // Read a few, so that the next change meets a mix of kept and stale values.
    for (int r = 0; r < 2; ++r) {
      const std::string m = mismatch(objects[pick(objects.size())]->transform());
      ASSERT_EQ(m, "") << "after operation " << op;
    }
  }
  // The loop only samples two objects per change, so a last look at all of them finds stale values
  // that no sample happened to hit.
  for (GameObject* go : objects) EXPECT_EQ(mismatch(go->transform()), "");
}

TEST_F(TransformCacheTest, TreesBuiltOrCopiedElsewhereReadTheirNewParentsValues) {
  GameObject* parent = world().createGameObject("parent");
  parent->transform().setPosition({5, 0, 0});
  GameObject* original = world().createGameObject("original");
  GameObject* below = world().createGameObject("below", &original->transform());
  below->transform().setLocalPosition({1, 2, 0});
  ASSERT_EQ(mismatch(below->transform()), "");  // kept while the original is a root

  // The original's child has just been read at x 1. If the copy took that kept value along, it
  // would still answer 1 below its new parent.
  GameObject* copy = engine::Instantiate(*original, &parent->transform());
  EXPECT_EQ(mismatch(copy->transform()), "");
  EXPECT_EQ(mismatch(copy->transform().getChild(0)->transform()), "");
  // Checked against a plain number too: 5 from the parent, 0 from the copy and 1 from the child.
  EXPECT_FLOAT_EQ(copy->transform().getChild(0)->transform().position().x, 6);
}

TEST_F(TransformCacheTest, RectChangesMoveOnForUiPositionsOnlyWhenSomethingChanged) {
  GameObject* holder = world().createGameObject("holder");  // a plain transform above the UI
  GameObject* panel = world().createGameObject("panel", &holder->transform(), true);
  GameObject* sprite = world().createGameObject("sprite");
  auto* rt = panel->rectTransform();
  (void)panel->transform().localToWorldMatrix();

  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves;
  };
  // The cases run in order and build on each other: "the same size again" is no change only
  // because the case before it set 50 by 60.
  const Case cases[] = {
      {"a rectangle's size", [&] { rt->setSizeDelta({50, 60}); }, true},
      {"the same size again", [&] { rt->setSizeDelta({50, 60}); }, false},
      {"its anchored position", [&] { rt->setAnchoredPosition({3, 4}); }, true},
      {"the plain transform above it", [&] { holder->transform().setPosition({1, 1, 0}); }, true},
      {"a sprite's transform elsewhere", [&] { sprite->transform().setPosition({9, 9, 0}); }, false},
      {"the same rotation again", [&] { rt->setLocalRotation(rt->localRotation()); }, false},
  };
  for (const Case& c : cases) {
    (void)panel->transform().localToWorldMatrix();  // the UI has read its values
    // The counter is shared by all transforms, so it is read afresh before each case and only
    // tested for having moved, not by how much.
    const uint64_t before = Transform::rectChanges();
    c.change();
    EXPECT_EQ(Transform::rectChanges() != before, c.moves) << c.what;
  }
}

namespace {
// Counts what it hears.
struct Ear final : engine::TransformWatcher {
  int heard = 0;
  void transformChanged(Transform&) override { ++heard; }
};
}  // namespace

// A watcher must hear of every change of its transform's world values, also
// when nothing read the values in between (so nothing above it is kept), and
// after its object or one above it moved to another parent.
TEST_F(TransformCacheTest, WatchersHearEveryChangeOfTheirWorldValuesHoweverStaleTheValuesAbove) {
  std::vector<GameObject*> objects;
  GameObject* root = world().createGameObject("root");
  objects.push_back(root);
  const bool rect[] = {false, true, false, false, true, true, false, false, false, true, false, false};
  for (int i = 0; i < 12; ++i) {
    std::string name = "o";
    name += std::to_string(i);
    objects.push_back(world().createGameObject(name, &objects[static_cast<size_t>(i / 3)]->transform(), rect[i]));
  }
  // Sized once and never grown while the watchers are registered: growing would move the elements
  // away from where the transforms know them.
  std::vector<Ear> ears(objects.size());
  // Watches objects 3, 5, 7, 9 and 11 only, so changes must also get through ancestors that have
  // no watcher.
  for (size_t i = 3; i < objects.size(); i += 2) objects[i]->transform().addWatcher(ears[i]);

  std::mt19937 rng(41);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  auto value = [&] { return static_cast<float>(static_cast<int>(rng() % 200) - 100) / 8.0f; };
  for (int op = 0; op < 3000; ++op) {
    std::vector<Matrix4x4> before;
    std::vector<const Transform*> parents;
    std::vector<int> layers;
    for (GameObject* go : objects) {
      // Uses Reference because reading localToWorldMatrix() here would refresh the kept values
      // before every change, and the stale case this test is about would hardly occur.
      before.push_back(Reference::world(go->transform()));
      parents.push_back(go->transform().parent());
      layers.push_back(go->layer());
    }
    for (Ear& e : ears) e.heard = 0;
    Transform& t = objects[pick(objects.size())]->transform();
    switch (pick(7)) {
      case 0: t.setLocalPosition({value(), value(), 0}); break;
      case 1: t.setLocalEulerAngles({0, 0, value() * 10}); break;
      case 2: t.setLocalScale({value() / 4 + 1, 1, 1}); break;
      case 3: {
        Transform& to = objects[pick(objects.size())]->transform();
        if (!to.isChildOf(t)) t.setParent(&to, pick(2) == 0);
        break;
      }
      case 4: t.setLocalPosition(t.localPosition()); break;
      case 5: t.gameObject().setLayer(static_cast<int>(pick(3))); break;
      case 6: if (t.isRect()) static_cast<RectTransform&>(t).setSizeDelta({value() * 4, value() * 4}); break;
    }
    // Only now and then does anything read the values, so most changes meet stale ones.
    if (pick(4) == 0) (void)objects[pick(objects.size())]->transform().localToWorldMatrix();
    for (size_t i = 3; i < objects.size(); i += 2) {
      const Transform& w = objects[i]->transform();
      // A new parent or layer counts as a change even when the world matrix keeps its bits.
      const bool changed = !sameBits(before[i], Reference::world(w)) || parents[i] != w.parent() ||
                           layers[i] != objects[i]->layer();
      if (changed) {
        // Checks one direction only: a watcher may hear more than once, or without need. The next
        // test pins down the exact counts.
        ASSERT_GT(ears[i].heard, 0) << objects[i]->name() << " after operation " << op;
      }
    }
  }
  // The ears end with this function while the objects belong to the world, so none may stay
  // registered.
  for (size_t i = 3; i < objects.size(); i += 2) objects[i]->transform().removeWatcher(ears[i]);
}

TEST_F(TransformCacheTest, WatchersHearNothingOfWhatLeavesTheirValuesAlone) {
  GameObject* top = world().createGameObject("top");
  GameObject* watched = world().createGameObject("watched", &top->transform());
  GameObject* sibling = world().createGameObject("sibling", &top->transform());
  GameObject* below = world().createGameObject("below", &watched->transform());
  GameObject* elsewhere = world().createGameObject("elsewhere");
  Ear ear, second;
  watched->transform().addWatcher(ear);
  watched->transform().addWatcher(second);

  struct Case {
    const char* what;
    std::function<void()> change;
    int heard, secondHeard;  // by the first watcher, by the second
  };
  // Order matters here: the last case removes the second watcher from within its change, so that
  // one move must reach the first watcher and not the second.
  const Case cases[] = {
      {"the same position again",
       [&] { watched->transform().setLocalPosition(watched->transform().localPosition()); }, 0, 0},
      {"the same layer again", [&] { watched->setLayer(watched->layer()); }, 0, 0},
      {"a sibling moved", [&] { sibling->transform().setPosition({3, 0, 0}); }, 0, 0},
      {"an object below it moved", [&] { below->transform().setPosition({3, 0, 0}); }, 0, 0},
      {"an object elsewhere moved", [&] { elsewhere->transform().setPosition({3, 0, 0}); }, 0, 0},
      {"the parent moved", [&] { top->transform().setPosition({1, 0, 0}); }, 1, 1},
      {"another layer", [&] { watched->setLayer(3); }, 1, 1},
      {"moved after the second watcher left",
       [&] {
         watched->transform().removeWatcher(second);
         watched->transform().setPosition({2, 2, 0});
       },
       1, 0},
  };
  for (const Case& c : cases) {
    ear.heard = second.heard = 0;
    c.change();
    EXPECT_EQ(ear.heard, c.heard) << c.what;
    EXPECT_EQ(second.heard, c.secondHeard) << c.what;
  }
  watched->transform().removeWatcher(ear);
  ear.heard = 0;
  // This does change the watched object's world position, from a parent at x 1 to one at x 7, so
  // silence can only come from the removal.
  top->transform().setPosition({7, 0, 0});
  EXPECT_EQ(ear.heard, 0);
}
