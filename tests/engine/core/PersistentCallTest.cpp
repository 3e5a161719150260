// Content bindings with an argument: an object, a number or a string reaches
// the operation; object arguments follow the copy they are part of; a binding
// whose argument does not fit its operation is logged and not called.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PersistentCall.hpp"
#include "engine/core/Template.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "tests/support/EngineTest.hpp"

using engine::GameObject;

namespace {

// A component whose operations record each call as a line of text, so a test can see which
// operation ran and with what argument. Its declaration publishes the operations under the names
// that content uses. The fixture's build() turns one binding, given as JSON text, into a template
// and an instance of it, and run() invokes what was read from it. The tests then compare the
// recorded lines with the expected ones and look at the log for complaints.
class Picker : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Picker)
 public:
  // One line per call, in call order. It is not a declared field, so content cannot set it.
  std::vector<std::string> heard;
  std::vector<engine::PersistentCall> calls;
  void Plain() { heard.push_back("plain"); }
  // A null object is a valid argument here and is recorded as "pick none".
  void Pick(GameObject* go) { heard.push_back(go ? "pick " + go->name() : "pick none"); }
  void Times(int n) { heard.push_back("times " + std::to_string(n)); }
  // std::to_string writes six decimals, so 0.25 becomes "0.250000"; the first four characters are
  // kept.
  void Delay(float s) { heard.push_back("delay " + std::to_string(s).substr(0, 4)); }
  void Named(const std::string& s) { heard.push_back("named " + s); }
  // A static operation has no instance to record on, so it writes here. The list outlives a test,
  // which is why SetUp clears it.
  static std::vector<std::string> statics;
  static void Shout(const std::string& s) { statics.push_back("shout " + s); }
  // Content calls an operation as "Picker." and the name given here. "Twice" has no member
  // function behind it: the lambda receives the instance and the number, so 3 is recorded as
  // "times 6".
  static void declare(engine::TypeBuilder<Picker>& t) {
    t.field("calls", &Picker::calls)
        .method("Plain", &Picker::Plain)
        .method("Pick", &Picker::Pick)
        .method("Times", &Picker::Times)
        .method("Delay", &Picker::Delay)
        .method("Named", &Picker::Named)
        .methodWith<int>("Twice", [](Picker& p, int n) { p.Times(2 * n); })
        .staticMethod("Shout", &Picker::Shout);
  }
};
GRENDIVAR_DEFINE_COMPONENT(Picker, engine::Behaviour)
std::vector<std::string> Picker::statics;

class PersistentCallTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The templates name this component by its type name, so it has to be registered before
    // build() is called.
    engine::TypeRegistry::global().add<Picker>();
    Picker::statics.clear();
  }
  // A template whose root carries a Picker with one binding, and a child "Entry".
  GameObject* build(const std::string& binding) {
    // The binding is pasted in as raw JSON and becomes the only element of "calls", so it must be
    // one complete object; text that does not parse throws here.
    nlohmann::json j = nlohmann::json::parse(R"({"name": "List",
      "components": [{"type": "Picker", "calls": [)" + binding + R"(]}],
      "children": [{"name": "Entry"}]})");
    // The counter gives every template of a test its own name: test/List1, test/List2 and so on.
    const engine::Template* t = engine::Template::fromJson("test/List" + std::to_string(++made_), j);
    return t ? t->instantiate() : nullptr;
  }
  // Invokes the bindings in list order. The object itself must carry the Picker. The operations
  // append to heard or statics and leave calls alone, so the loop's references stay valid.
  static void run(GameObject* go) {
    for (const engine::PersistentCall& c : go->getComponent<Picker>()->calls) c.invoke();
  }
  int made_ = 0;
};

TEST_F(PersistentCallTest, EachKindOfArgumentReachesItsOperation) {
  struct Case {
    const char* binding;
    const char* heard;
  };
  // An object argument is a path from the root: "." is the root, named List, "Entry" its child,
  // and an empty path gives no object. 1e12 is beyond an int and arrives as 0.
  const Case cases[] = {
      {R"({"target": ".", "call": "Picker.Plain"})", "plain"},
      {R"({"target": ".", "call": "Picker.Pick", "object": "Entry"})", "pick Entry"},
      {R"({"target": ".", "call": "Picker.Pick", "object": "."})", "pick List"},
      {R"({"target": ".", "call": "Picker.Pick", "object": ""})", "pick none"},
      {R"({"target": ".", "call": "Picker.Times", "number": 12})", "times 12"},
      {R"({"target": ".", "call": "Picker.Times", "number": 1e12})", "times 0"},
      {R"({"target": ".", "call": "Picker.Delay", "number": 0.25})", "delay 0.25"},
      {R"({"target": ".", "call": "Picker.Named", "string": "boss1"})", "named boss1"},
      {R"({"target": ".", "call": "Picker.Twice", "number": 3})", "times 6"},
  };
  // Each case has a fresh instance, so heard must hold exactly one line.
  for (const Case& c : cases) {
    GameObject* go = build(c.binding);
    ASSERT_NE(go, nullptr) << c.binding;
    run(go);
    EXPECT_EQ(go->getComponent<Picker>()->heard, std::vector<std::string>{c.heard}) << c.binding;
  }
  // The log is not cleared between cases, so this covers them all: neither the empty object path
  // nor the oversized number is worth a message.
  EXPECT_TRUE(log().lines.empty()) << (log().lines.empty() ? "" : log().lines.front().text);
}

TEST_F(PersistentCallTest, AStaticOperationTakesItsArgumentToo) {
  // There is no "target", since a static operation needs no object to run on.
  GameObject* go = build(R"({"call": "Picker.Shout", "string": "hello"})");
  run(go);
  EXPECT_EQ(Picker::statics, std::vector<std::string>{"shout hello"});
}

TEST_F(PersistentCallTest, ABindingThatDoesNotFitItsOperationIsLoggedAndNotCalled) {
  // Each binding is well formed by itself but disagrees with its operation: the wrong kind of
  // argument, none where one is needed, or one where none is taken.
  const char* wrong[] = {
      R"({"target": ".", "call": "Picker.Times", "string": "3"})",
      R"({"target": ".", "call": "Picker.Times"})",
      R"({"target": ".", "call": "Picker.Plain", "number": 1})",
      R"({"target": ".", "call": "Picker.Pick", "number": 1})",
      R"({"call": "Picker.Shout"})",
  };
  for (const char* binding : wrong) {
    // Without this, a message from an earlier case would satisfy the check for a later one.
    log().lines.clear();
    GameObject* go = build(binding);
    ASSERT_NE(go, nullptr);
    run(go);
    EXPECT_TRUE(go->getComponent<Picker>()->heard.empty()) << binding;
    EXPECT_TRUE(log().contains("the binding gives")) << binding;
  }
  // The Shout case leaves no trace in heard even if it runs, so the static list is checked too.
  EXPECT_TRUE(Picker::statics.empty());
}

TEST_F(PersistentCallTest, MalformedArgumentsLeaveTheBindingsUnread) {
  // Here the argument itself is malformed: its value has the wrong JSON type for its key, or two
  // arguments are given at once. The whole list then stays empty, while the object is still built.
  const char* bad[] = {
      R"({"target": ".", "call": "Picker.Times", "number": "3"})",
      R"({"target": ".", "call": "Picker.Named", "string": 3})",
      R"({"target": ".", "call": "Picker.Pick", "object": 3})",
      R"({"target": ".", "call": "Picker.Times", "number": 3, "string": "3"})",
  };
  for (const char* binding : bad) {
    GameObject* go = build(binding);
    ASSERT_NE(go, nullptr) << "bad content never stops the build";
    EXPECT_TRUE(go->getComponent<Picker>()->calls.empty()) << binding;
  }
}

TEST_F(PersistentCallTest, ObjectArgumentsFollowTheirCopy) {
  GameObject* original = build(R"({"target": ".", "call": "Picker.Pick", "object": "Entry"})");
  GameObject* elsewhere = world().createGameObject("Elsewhere");
  GameObject* copy = engine::Instantiate(*original);
  // Both children are called Entry after the copy; the new name shows whose child the binding
  // picks.
  copy->findChild("Entry")->setName("CopiedEntry");
  run(copy);
  EXPECT_EQ(copy->getComponent<Picker>()->heard, std::vector<std::string>{"pick CopiedEntry"});
  // The original must still point at its own Entry, unaffected by the copy's rename.
  run(original);
  EXPECT_EQ(original->getComponent<Picker>()->heard, std::vector<std::string>{"pick Entry"});

  // An argument outside the copied tree stays what it was.
  original->getComponent<Picker>()->calls[0].argument.object = elsewhere;
  // The original has recorded a call by now, yet the new copy starts with an empty heard, so only
  // its own call shows below.
  GameObject* second = engine::Instantiate(*original);
  run(second);
  EXPECT_EQ(second->getComponent<Picker>()->heard, std::vector<std::string>{"pick Elsewhere"});
}

TEST_F(PersistentCallTest, AnOperationWithAnArgumentCalledByNameGetsTheEmptyValue) {
  GameObject* go = build(R"({"target": ".", "call": "Picker.Plain"})");
  Picker* p = go->getComponent<Picker>();
  // Invoking by name supplies no argument, so the operation gets the empty value of its type: 0
  // for the int, null for the object.
  p->type().findMethod("Times")->invoke(*p);
  p->type().findMethod("Pick")->invoke(*p);
  EXPECT_EQ(p->heard, (std::vector<std::string>{"times 0", "pick none"}));
}

TEST_F(PersistentCallTest, TheArgumentIsWrittenBackForTheInspector) {
  GameObject* go = build(R"({"target": ".", "call": "Picker.Named", "string": "x"})");
  const engine::FieldInfo* f = go->getComponent<Picker>()->type().findField("calls");
  // The field is written as a JSON array with one object per binding, and the argument comes back
  // under the key of its kind, "string".
  nlohmann::json out = f->write(*go->getComponent<Picker>());
  EXPECT_EQ(out[0]["string"], "x");
  EXPECT_EQ(out[0]["call"], "Picker.Named");
}

}  // namespace
