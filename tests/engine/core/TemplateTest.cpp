// Templates: building from content, internal references resolved per copy,
// live copies, and clear errors for bad content.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectBuilder.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "tests/support/EngineTest.hpp"

using engine::GameObject;
using engine::Ref;

namespace {
// These tests turn JSON into templates, instantiate them and inspect the objects, using a
// component that has a field of each kind: numbers, text, an enum, a vector, references and a list
// of references. References are written in content as paths and become handles once the objects
// exist, before Awake runs. The same component then shows what happens to them in further
// instances, in live copies and in nested templates. The later tests lay overrides on objects
// inside a template through the object builder. Problems in content show up as log lines, while
// the object is still built.
enum class Mode { Walk, Fly, Swim };
// The names stand in the order of the enumerators. Content may give the name or the number: "Fly"
// is read as Mode::Fly and 2 as Mode::Swim.
GRENDIVAR_ENUM_NAMES(Mode, "Walk", "Fly", "Swim")

class Linker : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Linker)
 public:
  // The initial values of these fields matter: tests of refused content expect to find them
  // unchanged.
  int count = 0;
  float speed = 1;
  std::string label;
  Mode mode = Mode::Walk;
  engine::Vector3 offset;
  Ref<GameObject> self;
  Ref<GameObject> muzzle;
  Ref<engine::SpriteRenderer> body;
  // Meant for an object outside the component's own tree, which a copy must keep and not remap.
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> points;
  // -1 means that Awake has not run, 0 that it ran with muzzle still empty, and 1 that muzzle was
  // already set.
  int awakeSawMuzzle = -1;
  void Awake() override { awakeSawMuzzle = muzzle ? 1 : 0; }
  // The names are the keys content uses. awakeSawMuzzle is left out because it is an observation
  // and not content; a key that is not declared is reported as an unknown field.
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
    // Registered before any test builds a template, since content finds the component by its type
    // name.
    engine::TypeRegistry::global().add<Linker>();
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
  // The vector is given with two numbers only, which is accepted.
  EXPECT_FLOAT_EQ(l->offset.y, -0.15f);
  EXPECT_EQ(go->tag(), "Player");
  EXPECT_EQ(go->findChild("body")->getComponent<engine::SpriteRenderer>()->sortingOrder, 4);
  EXPECT_EQ(l->awakeSawMuzzle, 1) << "references are resolved before Awake";
  // Good content must be silent, so a stray warning fails the test.
  EXPECT_EQ(log().lines.size(), 0u);
}

TEST_F(TemplateTest, EveryCopyPointsAtItself) {
  const engine::Template* t = engine::Template::fromJson("test/Robot", nlohmann::json::parse(robotJson));
  GameObject* a = t->instantiate();
  GameObject* b = t->instantiate();
  for (GameObject* go : {a, b}) {
    auto* l = go->getComponent<Linker>();
    // "." names the object that carries the component, here the root of this very copy.
    EXPECT_EQ(l->self.get(), go);
    EXPECT_EQ(l->muzzle.get(), go->findChild("arm/firePoint"));
    // A reference to a component is written as the path of its object; the handle then holds the
    // SpriteRenderer found there.
    EXPECT_EQ(&l->body->gameObject(), go->findChild("body"));
    ASSERT_EQ(l->points.size(), 2u);
    EXPECT_EQ(l->points[0].get(), go->findChild("arm"));
  }
  // Both copies come from one template, so a reference resolved once and shared would make these
  // equal.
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

  // Copies the live object and not its template, so the changes made above must appear in the
  // copy.
  GameObject* copy = engine::Instantiate(*original);
  auto* c = copy->getComponent<Linker>();
  EXPECT_EQ(c->count, 42);
  EXPECT_EQ(c->self.get(), copy);
  // This points into the tree being copied and must move to the matching object in the copy;
  // outside points elsewhere and stays.
  EXPECT_EQ(c->muzzle.get(), copy->findChild("arm/firePoint"));
  EXPECT_EQ(c->outside.get(), elsewhere);
  EXPECT_EQ(&c->body->gameObject(), copy->findChild("body"));
  // The template says 1 for this x; 7 is the value set at run time.
  EXPECT_FLOAT_EQ(copy->findChild("arm")->transform().localPosition().x, 7);
}

TEST_F(TemplateTest, BadContentIsReportedWithFileObjectAndFieldAndNeverCrashes) {
  // Five mistakes on two objects: an unknown component type, text for an int, a path that leads
  // nowhere, an undeclared field and an unknown layer. Each must be reported without hiding the
  // others.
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
  // The refused text leaves count at its initial value.
  EXPECT_EQ(go->getComponent<Linker>()->count, 0);
}

// A number that does not fit its field is an error naming the field, and the
// field keeps its value: nothing is converted out of range.
TEST_F(TemplateTest, NumbersThatDoNotFitTheirFieldAreRefused) {
  struct Case {
    const char* entry;  // the Linker's fields, or the object's own keys
    const char* error;
  };
  // -2147483649 is one below the smallest int. 2.5 is refused and not truncated. 4294967296 is 2
  // to the 32nd, which would wrap to 0 in 32 bits and pass for Walk. One bad element refuses a
  // whole vector. The last two rows are keys of the object itself, not of a component.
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
    // The entry is a bare key and value, so it is pasted into an object that already has a name.
    auto j = nlohmann::json::parse(std::string(R"({"name": "Big", )") + c.entry + "}");
    GameObject* go = engine::Template::fromJson("test/Big", j)->instantiate();
    ASSERT_NE(go, nullptr) << c.entry;
    EXPECT_TRUE(log().contains(c.error)) << c.entry;
    // Checked for every case: the object's placement keeps its defaults whether the bad number was
    // meant for it or for a component.
    EXPECT_EQ(go->transform().localPosition(), engine::Vector3(0, 0, 0)) << c.entry;
    EXPECT_EQ(go->transform().localScale(), engine::Vector3(1, 1, 1)) << c.entry;
    // Only some cases carry a Linker, and the others skip this block. None of the entries sets a
    // good value, so all the fields must be at their initial ones.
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
  // The limits themselves are accepted: 2147483647 is the largest int, and 3e38 lies just below
  // the largest float.
  auto* l = engine::Template::fromJson("test/Fits", j)->instantiate()->getComponent<Linker>();
  EXPECT_EQ(l->count, 2147483647);
  EXPECT_FLOAT_EQ(l->speed, 3e38f);
  EXPECT_EQ(l->mode, Mode::Swim);
}

TEST_F(TemplateTest, MissingTemplateReturnsNothingAndLogsOnce) {
  EXPECT_EQ(engine::Template::load("nowhere/Thing"), nullptr);
  // The second request fails in the same way but must not log again, so code that asks every frame
  // does not flood the log.
  EXPECT_EQ(engine::Template::load("nowhere/Thing"), nullptr);
  EXPECT_EQ(log().count("missing template 'nowhere/Thing'"), 1);
}

TEST_F(TemplateTest, TemplatesNestAndTakeOverrides) {
  const engine::Template* t = engine::Template::load("templates/Crate");
  ASSERT_NE(t, nullptr);
  GameObject* go = t->instantiate();
  // Lid is the nested template's object inside the crate; its Linker gets fields from both
  // templates.
  GameObject* inner = go->findChild("Lid");
  ASSERT_NE(inner, nullptr);
  auto* l = inner->getComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->count, 9) << "the outer entry's field override wins";
  EXPECT_EQ(l->muzzle.get(), inner->findChild("hinge")) << "inner references resolve in the inner template";
  // Marker belongs to the crate and not to the lid, so this path only works when it is read from
  // the outer template.
  EXPECT_EQ(l->outside.get(), go->findChild("Marker")) << "outer references resolve in the outer template";
}

TEST_F(TemplateTest, AListWithABadElementIsLeftAsItWas) {
  // The first and third entries are good. The list must not end up with just those two, as the
  // positions of its elements would shift unnoticed.
  auto j = nlohmann::json::parse(R"({
    "name": "Half", "children": [{"name": "a"}],
    "components": [{"type": "Linker", "points": ["a", 7, "a"]}]
  })");
  GameObject* go = engine::Template::fromJson("test/Half", j)->instantiate();
  EXPECT_TRUE(go->getComponent<Linker>()->points.empty());
  EXPECT_TRUE(log().contains("field 'points': expected a list<GameObject>"));
}

namespace {
// An instance of templates/Plate (a Linker whose muzzle is "label/text", a
// "label" with a sprite renderer and a "text" child, a "frame" with a rect)
// built the way a scene builds it, with `fields` laid on top.
GameObject* buildPlate(const nlohmann::json& fields, engine::ObjectBuilder& builder) {
  // Nested braces become a JSON object when each element is a pair that starts with a string, and
  // an array otherwise; so "children" is an array of two objects, Marker and the plate.
  nlohmann::json shelf = {{"name", "Shelf"},
                          {"children", {{{"name", "Marker"}},
                                        {{"template", "templates/Plate"}, {"name", "Plate"}, {"fields", fields}}}}};
  auto tree = builder.build(shelf);
  // Resolving waits until the whole tree is built, because an override may refer to a sibling such
  // as Shelf/Marker, and it comes before the tree is attached.
  builder.resolve({tree.get()}, true);
  // Taken before the move below, which leaves tree empty.
  GameObject* root = tree.get();
  engine::attachTree(std::move(tree), nullptr, nullptr);
  return root->findChild("Plate");
}
}  // namespace

TEST_F(TemplateTest, OverridesReachTheObjectsInsideATemplate) {
  // The name given here is the file that messages refer to. The builder lives in the test, so its
  // error count can be read after the build.
  engine::ObjectBuilder builder("scenes/Shelf.json");
  // A key is a path inside the template, a colon, and then an object key or "Type.field". The name
  // override makes "label" into "caption", yet the other keys go on using "label", whatever order
  // they are applied in.
  GameObject* plate = buildPlate(nlohmann::json::parse(R"({
    "label:name": "caption",
    "label:tag": "Caption",
    "label:SpriteRenderer.sortingOrder": 7,
    "label/text:position": [1, 2],
    "label/text:active": false,
    "frame:rect": {"anchoredPosition": [3, 4]},
    "label:components": [{"type": "Linker", "count": 5, "outside": "Shelf/Marker"}],
    "label:children": [{"name": "extra"}]
  })"), builder);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->findChild("label"), nullptr) << "renamed";
  GameObject* caption = plate->findChild("caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->tag(), "Caption");
  EXPECT_EQ(caption->getComponent<engine::SpriteRenderer>()->sortingOrder, 7)
      << "the other overrides find the child by the template's name";
  GameObject* text = caption->findChild("text");
  ASSERT_NE(text, nullptr);
  EXPECT_FLOAT_EQ(text->transform().localPosition().y, 2);
  EXPECT_FALSE(text->activeSelf());
  EXPECT_FLOAT_EQ(plate->findChild("frame")->rectTransform()->anchoredPosition().x, 3);
  // Only anchoredPosition was given; the width of 10 comes from the template, so a rect override
  // merges and does not replace.
  EXPECT_FLOAT_EQ(plate->findChild("frame")->rectTransform()->sizeDelta().x, 10) << "the rest of the rect stays";
  auto* added = caption->getComponent<Linker>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->count, 5);
  // The path starts at Shelf, the root of the outer file, although the component sits deep inside
  // the plate.
  EXPECT_EQ(added->outside.get(), plate->parent()->findChild("Marker"))
      << "references in an override are paths of the file that holds it";
  ASSERT_EQ(caption->children().size(), 2u);
  EXPECT_EQ(caption->children()[1]->name(), "extra") << "children are added after the template's own";
  // The template wrote this reference as "label/text"; it must lead to the same object even though
  // label is now called caption.
  EXPECT_EQ(plate->getComponent<Linker>()->muzzle.get(), text) << "the template's own references are kept";
  EXPECT_EQ(builder.errors(), 0);
  EXPECT_EQ(log().lines.size(), 0u);
}

TEST_F(TemplateTest, ABadOverrideIsReportedWithFileAndObjectAndTheRestStillApplies) {
  struct Case {
    const char* key;
    nlohmann::json value;
    const char* message;
  };
  // The rows cover a path that finds no child, an unknown field, a component or type that is not
  // there, a key that is neither form, keys that cannot be overridden, and values of the wrong
  // kind. The text expected names the object reached, such as Shelf/Plate/label, or the plate when
  // none was.
  const Case cases[] = {
      {"nobody:name", "x", "scenes/Shelf.json: Shelf/Plate: no child 'nobody' for field override 'nobody:name'"},
      {"label/nobody:Linker.count", 1, "Shelf/Plate: no child 'label/nobody' for field override"},
      {"label:SpriteRenderer.nope", 1, "Shelf/Plate/label: type SpriteRenderer has no field 'nope'"},
      {"label:Linker.count", 1, "Shelf/Plate/label: no component Linker for field override 'label:Linker.count'"},
      {"label:NoSuchType.count", 1, "no component NoSuchType for field override"},
      {"label:SpriteRenderer.sortingOrder", "high", "Shelf/Plate/label: field 'sortingOrder': expected a int"},
      {"label:colour", 1, "field override 'label:colour' must be \"Type.field\" or an object key"},
      {"label:template", "templates/Lid", "field override 'label:template' must be \"Type.field\" or an object key"},
      {"label:name", 5, "Shelf/Plate/label: 'name' must be a string"},
      {"label:rect", {{"sizeDelta", {1, 1}}}, "Shelf/Plate/label: 'rect' on an object made from a template without a rect"},
      {"frame:rect", {{"size", {1, 1}}}, "Shelf/Plate/frame: unknown rect key 'size'"},
      {"label:components", {{{"type", "NoSuchThing"}}}, "Shelf/Plate/label: unknown component type 'NoSuchThing'"},
      {"label:children", 3, "Shelf/Plate/label: 'children' must be an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    log().lines.clear();
    engine::ObjectBuilder builder("scenes/Shelf.json");
    // A key without a colon applies to the plate itself, so the second entry sets the count of its
    // own Linker.
    nlohmann::json fields = {{c.key, c.value}, {"Linker.count", 4}};
    GameObject* plate = buildPlate(fields, builder);
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(log().contains(c.message)) << (log().lines.empty() ? "no log line" : log().lines[0].text);
    // Exactly one: the bad override is counted once and the good one adds nothing.
    EXPECT_EQ(builder.errors(), 1);
    EXPECT_EQ(plate->getComponent<Linker>()->count, 4) << "the good override beside it still applies";
    // The child and its own child are still there under their old names, so the bad override did
    // not damage what it was aimed at.
    EXPECT_NE(plate->findChild("label/text"), nullptr);
  }
}
