// Templates: building from content, internal references resolved per copy,
// live copies, and clear errors for bad content.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectBuilder.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "tests/support/EngineTest.hpp"

using engine::GameObject;
using engine::Ref;

namespace {
enum class Mode { Walk, Fly, Swim };
GRENDIVAR_ENUM_NAMES(Mode, "Walk", "Fly", "Swim")

class Linker : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Linker)
 public:
  int count = 0;
  float speed = 1;
  std::string label;
  Mode mode = Mode::Walk;
  engine::Vector3 offset;
  Ref<GameObject> self;
  Ref<GameObject> muzzle;
  Ref<engine::SpriteRenderer> body;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> points;
  int awakeSawMuzzle = -1;
  void Awake() override { awakeSawMuzzle = muzzle ? 1 : 0; }
  static void declare(engine::TypeBuilder<Linker>& t) {
    t.field("count", &Linker::count)
        .field("speed", &Linker::speed)
        .field("label", &Linker::label)
        .field("mode", &Linker::mode)
        .field("offset", &Linker::offset)
        .field("self", &Linker::self)
        .field("muzzle", &Linker::muzzle)
        .field("body", &Linker::body)
        .field("outside", &Linker::outside)
        .field("points", &Linker::points);
  }
};
GRENDIVAR_DEFINE_COMPONENT(Linker, engine::Behaviour)

const char* robotJson = R"({
  "name": "Robot", "tag": "Player",
  "components": [{"type": "Linker", "count": 3, "speed": 2.5, "label": "r", "mode": "Fly", "offset": [0, -0.15],
                  "self": ".", "muzzle": "arm/firePoint", "body": "body", "points": ["arm", "body"]}],
  "children": [
    {"name": "body", "components": [{"type": "SpriteRenderer", "sortingOrder": 4}]},
    {"name": "arm", "position": [1, 2, 0], "children": [{"name": "firePoint", "position": [0.5, 0]}]}
  ]
})";

class TemplateTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::TypeRegistry::add<Linker>();
  }
};
}  // namespace

TEST_F(TemplateTest, FieldsAreReadByTheirDeclaration) {
  const engine::Template* t = engine::Template::fromJson("test/Robot", nlohmann::json::parse(robotJson));
  GameObject* go = t->instantiate();
  auto* l = go->getComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->count, 3);
  EXPECT_FLOAT_EQ(l->speed, 2.5f);
  EXPECT_EQ(l->label, "r");
  EXPECT_EQ(l->mode, Mode::Fly);
  EXPECT_FLOAT_EQ(l->offset.y, -0.15f);
  EXPECT_EQ(go->tag(), "Player");
  EXPECT_EQ(go->findChild("body")->getComponent<engine::SpriteRenderer>()->sortingOrder, 4);
  EXPECT_EQ(l->awakeSawMuzzle, 1) << "references are resolved before Awake";
  EXPECT_EQ(log().lines.size(), 0u);
}

TEST_F(TemplateTest, EveryCopyPointsAtItself) {
  const engine::Template* t = engine::Template::fromJson("test/Robot", nlohmann::json::parse(robotJson));
  GameObject* a = t->instantiate();
  GameObject* b = t->instantiate();
  for (GameObject* go : {a, b}) {
    auto* l = go->getComponent<Linker>();
    EXPECT_EQ(l->self.get(), go);
    EXPECT_EQ(l->muzzle.get(), go->findChild("arm/firePoint"));
    EXPECT_EQ(&l->body->gameObject(), go->findChild("body"));
    ASSERT_EQ(l->points.size(), 2u);
    EXPECT_EQ(l->points[0].get(), go->findChild("arm"));
  }
  EXPECT_NE(a->getComponent<Linker>()->muzzle.get(), b->getComponent<Linker>()->muzzle.get());
}

TEST_F(TemplateTest, LiveCopiesRemapInternalReferencesAndKeepOutsideOnes) {
  const engine::Template* t = engine::Template::fromJson("test/Robot", nlohmann::json::parse(robotJson));
  GameObject* original = t->instantiate();
  GameObject* elsewhere = world().createGameObject("elsewhere");
  auto* l = original->getComponent<Linker>();
  l->outside = elsewhere;
  l->count = 42;  // changed at run time: the copy takes the live value
  original->findChild("arm")->transform().setLocalPosition({7, 0, 0});

  GameObject* copy = engine::Instantiate(*original);
  auto* c = copy->getComponent<Linker>();
  EXPECT_EQ(c->count, 42);
  EXPECT_EQ(c->self.get(), copy);
  EXPECT_EQ(c->muzzle.get(), copy->findChild("arm/firePoint"));
  EXPECT_EQ(c->outside.get(), elsewhere);
  EXPECT_EQ(&c->body->gameObject(), copy->findChild("body"));
  EXPECT_FLOAT_EQ(copy->findChild("arm")->transform().localPosition().x, 7);
}

TEST_F(TemplateTest, BadContentIsReportedWithFileObjectAndFieldAndNeverCrashes) {
  auto j = nlohmann::json::parse(R"({
    "name": "Broken",
    "components": [{"type": "NoSuchThing"}, {"type": "Linker", "count": "three", "muzzle": "missing/child", "nope": 1}],
    "children": [{"name": "kid", "layer": "NoLayer"}]
  })");
  const engine::Template* t = engine::Template::fromJson("test/Broken", j);
  GameObject* go = t->instantiate();
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(log().contains("Broken: unknown component type 'NoSuchThing'"));
  EXPECT_TRUE(log().contains("Broken (Linker): field 'count': expected a int"));
  EXPECT_TRUE(log().contains("reference 'missing/child' does not name an object"));
  EXPECT_TRUE(log().contains("type Linker has no field 'nope'"));
  EXPECT_TRUE(log().contains("Broken/kid: unknown layer"));
  EXPECT_EQ(go->getComponent<Linker>()->count, 0);
}

// A number that does not fit its field is an error naming the field, and the
// field keeps its value: nothing is converted out of range.
TEST_F(TemplateTest, NumbersThatDoNotFitTheirFieldAreRefused) {
  struct Case {
    const char* entry;  // the Linker's fields, or the object's own keys
    const char* error;
  };
  const Case cases[] = {
      {R"("components": [{"type": "Linker", "count": 1e308}])", "field 'count': expected a int, got 1e+308"},
      {R"("components": [{"type": "Linker", "count": -2147483649}])", "field 'count': expected a int"},
      {R"("components": [{"type": "Linker", "count": 2.5}])", "field 'count': expected a int"},
      {R"("components": [{"type": "Linker", "mode": 4294967296}])", "field 'mode': expected a enum"},
      {R"("components": [{"type": "Linker", "speed": 1e300}])", "field 'speed': expected a float"},
      {R"("components": [{"type": "Linker", "offset": [1, 1e300]}])", "field 'offset': expected a Vector3"},
      {R"("components": [{"type": "SpriteRenderer", "sortingOrder": 1e308}])", "field 'sortingOrder': expected a int"},
      {R"("position": [1e300, 0])", "field 'position': expected [x, y] or [x, y, z]"},
      {R"("scale": 1e300)", "field 'scale': expected a number or [x, y, z]"},
  };
  for (const Case& c : cases) {
    log().lines.clear();
    auto j = nlohmann::json::parse(std::string(R"({"name": "Big", )") + c.entry + "}");
    GameObject* go = engine::Template::fromJson("test/Big", j)->instantiate();
    ASSERT_NE(go, nullptr) << c.entry;
    EXPECT_TRUE(log().contains(c.error)) << c.entry;
    EXPECT_EQ(go->transform().localPosition(), engine::Vector3(0, 0, 0)) << c.entry;
    EXPECT_EQ(go->transform().localScale(), engine::Vector3(1, 1, 1)) << c.entry;
    if (auto* l = go->getComponent<Linker>()) {
      EXPECT_EQ(l->count, 0) << c.entry;
      EXPECT_EQ(l->speed, 1) << c.entry;
      EXPECT_EQ(l->mode, Mode::Walk) << c.entry;
      EXPECT_EQ(l->offset, engine::Vector3(0, 0, 0)) << c.entry;
    }
    if (auto* sr = go->getComponent<engine::SpriteRenderer>()) {
      EXPECT_EQ(sr->sortingOrder, 0) << c.entry;
    }
  }
  // In range is read as written.
  auto j = nlohmann::json::parse(
      R"({"name": "Fits", "components": [{"type": "Linker", "count": 2147483647, "speed": 3e38, "mode": 2}]})");
  auto* l = engine::Template::fromJson("test/Fits", j)->instantiate()->getComponent<Linker>();
  EXPECT_EQ(l->count, 2147483647);
  EXPECT_FLOAT_EQ(l->speed, 3e38f);
  EXPECT_EQ(l->mode, Mode::Swim);
}

TEST_F(TemplateTest, MissingTemplateReturnsNothingAndLogsOnce) {
  EXPECT_EQ(engine::Template::load("nowhere/Thing"), nullptr);
  EXPECT_EQ(engine::Template::load("nowhere/Thing"), nullptr);
  EXPECT_EQ(log().count("missing template 'nowhere/Thing'"), 1);
}

TEST_F(TemplateTest, TemplatesNestAndTakeOverrides) {
  const engine::Template* t = engine::Template::load("templates/Crate");
  ASSERT_NE(t, nullptr);
  GameObject* go = t->instantiate();
  GameObject* inner = go->findChild("Lid");
  ASSERT_NE(inner, nullptr);
  auto* l = inner->getComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->count, 9) << "the outer entry's field override wins";
  EXPECT_EQ(l->muzzle.get(), inner->findChild("hinge")) << "inner references resolve in the inner template";
  EXPECT_EQ(l->outside.get(), go->findChild("Marker")) << "outer references resolve in the outer template";
}

TEST_F(TemplateTest, AListWithABadElementIsLeftAsItWas) {
  auto j = nlohmann::json::parse(R"({
    "name": "Half", "children": [{"name": "a"}],
    "components": [{"type": "Linker", "points": ["a", 7, "a"]}]
  })");
  GameObject* go = engine::Template::fromJson("test/Half", j)->instantiate();
  EXPECT_TRUE(go->getComponent<Linker>()->points.empty());
  EXPECT_TRUE(log().contains("field 'points': expected a list<GameObject>"));
}
