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

template <typename T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The world values computed from scratch, the way the transform computed
// them before it kept anything.
struct Reference {
  static Rect parentRect(const Transform& t) {
    const Transform* p = t.parent();
    if (!p || !p->isRect()) return {};
    return rect(static_cast<const RectTransform&>(*p));
  }
  static Rect rect(const RectTransform& rt) {
    Rect p = parentRect(rt);
    Vector2 s{(rt.anchorMax().x - rt.anchorMin().x) * p.width + rt.sizeDelta().x,
              (rt.anchorMax().y - rt.anchorMin().y) * p.height + rt.sizeDelta().y};
    return {-rt.pivot().x * s.x, -rt.pivot().y * s.y, s.x, s.y};
  }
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
  static Matrix4x4 world(const Transform& t) {
    Matrix4x4 local = Matrix4x4::trs(localPosition(t), t.localRotation(), t.localScale());
    return t.parent() ? world(*t.parent()) * local : local;
  }
  static Vector3 position(const Transform& t) {
    return t.parent() ? world(*t.parent()).multiplyPoint(localPosition(t)) : localPosition(t);
  }
  static Quaternion rotation(const Transform& t) {
    return t.parent() ? (rotation(*t.parent()) * t.localRotation()).normalized() : t.localRotation();
  }
  static Vector3 scale(const Transform& t) {
    return t.parent() ? Vector3::scale(scale(*t.parent()), t.localScale()) : t.localScale();
  }
};

// Every kept value of `t` against the reference; a message names what differs.
std::string mismatch(const Transform& t) {
  const std::string who = t.gameObject().name() + ": ";
  if (!sameBits(t.localToWorldMatrix(), Reference::world(t))) return who + "world matrix";
  if (!sameBits(t.worldToLocalMatrix(), Reference::world(t).inverse())) return who + "inverse";
  if (!sameBits(t.position(), Reference::position(t))) return who + "position";
  if (!sameBits(t.rotation(), Reference::rotation(t))) return who + "rotation";
  if (!sameBits(t.lossyScale(), Reference::scale(t))) return who + "scale";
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
  for (int i = 0; i < 11; ++i) {
    std::string name = "o";
    name += std::to_string(i);
    objects.push_back(world().createGameObject(name, &objects[static_cast<size_t>(i / 2)]->transform(), rect[i]));
  }

  std::mt19937 rng(17);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  auto value = [&] { return static_cast<float>(static_cast<int>(rng() % 200) - 100) / 8.0f; };
  auto angle = [&] { return static_cast<float>(rng() % 360); };
  for (int op = 0; op < 3000; ++op) {
    Transform& t = objects[pick(objects.size())]->transform();
    RectTransform* rt = t.isRect() ? static_cast<RectTransform*>(&t) : nullptr;
    switch (pick(rt ? 16 : 9)) {
      case 0: t.setLocalPosition({value(), value(), value()}); break;
      case 1: t.setPosition({value(), value(), 0}); break;
      case 2: t.setLocalEulerAngles({0, pick(4) == 0 ? 180.0f : 0.0f, angle()}); break;
      case 3: t.rotate({0, 0, angle()}, pick(2) ? engine::Space::World : engine::Space::Self); break;
      case 4: t.setLocalScale({value() / 4 + 1, value() / 4 + 1, 1}); break;
      case 5: t.setRotation(Quaternion::euler({0, 0, angle()})); break;
      case 6: {
        // Anywhere but below itself.
        Transform& to = objects[pick(objects.size())]->transform();
        if (!to.isChildOf(t)) t.setParent(&to, pick(2) == 0);
        break;
      }
      case 7: t.setLocalPosition(t.localPosition()); break;  // the same value again
      case 8: t.setParent(pick(3) == 0 ? nullptr : &root->transform(), true); break;
      case 9: rt->setAnchorMin({pick(3) * 0.5f, pick(3) * 0.5f}); break;
      case 10: rt->setAnchorMax({pick(3) * 0.5f, pick(3) * 0.5f}); break;
      case 11: rt->setPivot({pick(5) * 0.25f, pick(5) * 0.25f}); break;
      case 12: rt->setSizeDelta({value() * 4, value() * 4}); break;
      case 13: rt->setAnchoredPosition({value(), value()}); break;
      case 14: rt->setOffsetMin({value(), value()}); break;
      case 15: rt->setSizeWithCurrentAnchors(static_cast<int>(pick(2)), value() * 4 + 50); break;
    }
    // Read a few, so that the next change meets a mix of kept and stale values.
    for (int r = 0; r < 2; ++r) {
      const std::string m = mismatch(objects[pick(objects.size())]->transform());
      ASSERT_EQ(m, "") << "after operation " << op;
    }
  }
  for (GameObject* go : objects) EXPECT_EQ(mismatch(go->transform()), "");
}

TEST_F(TransformCacheTest, TreesBuiltOrCopiedElsewhereReadTheirNewParentsValues) {
  GameObject* parent = world().createGameObject("parent");
  parent->transform().setPosition({5, 0, 0});
  GameObject* original = world().createGameObject("original");
  GameObject* below = world().createGameObject("below", &original->transform());
  below->transform().setLocalPosition({1, 2, 0});
  ASSERT_EQ(mismatch(below->transform()), "");  // kept while the original is a root

  GameObject* copy = engine::Instantiate(*original, &parent->transform());
  EXPECT_EQ(mismatch(copy->transform()), "");
  EXPECT_EQ(mismatch(copy->transform().getChild(0)->transform()), "");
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
    const uint64_t before = Transform::rectChanges();
    c.change();
    EXPECT_EQ(Transform::rectChanges() != before, c.moves) << c.what;
  }
}
