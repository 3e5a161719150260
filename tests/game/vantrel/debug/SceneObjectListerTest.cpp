// The scene-object lister: the tree it lists, what it says about an object,
// and its keys, on small scenes built by the test and on the real panel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SpriteRenderer.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/ui/Image.hpp"
#include "game/vantrel/debug/DebugSwitchLabel.hpp"
#include "game/vantrel/debug/SceneObjectLister.hpp"
#include "game/vantrel/debug/SceneObjectTree.hpp"
#include "tests/game/vantrel/debug/DebugPanelTest.hpp"

namespace {

using debug_test::DebugPanelTest;

// Runs the tree directly on a world with a few objects, without panel or keys, so rows can be
// compared as text. The tree member keeps its open and closed states between calls of labels(),
// which the tests rely on.
class SceneObjectTreeTest : public testing_support::GameTest {
 protected:
  // Without a parent the object becomes a root of the active scene.
  engine::GameObject* make(const std::string& name, engine::GameObject* parent = nullptr) {
    return world().createGameObject(name, parent ? &parent->transform() : nullptr);
  }
  // Asks the tree for its rows each time, so objects made or switched off since the last call show
  // up.
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const auto& r : tree.rows()) out.push_back(SceneObjectTree::label(r));
    return out;
  }
  SceneObjectTree tree;
};

// In a label each level below a root indents by two spaces, followed by "- " for open, "+ " for
// closed or two blanks for an object without children. So C, two levels down, has 4 + 2 = 6
// spaces. "(off)" marks an object that is itself inactive, "(hidden)" one that is active below an
// inactive parent, as D is.
TEST_F(SceneObjectTreeTest, RootsStartOpenDeeperObjectsClosedAndTheStateFollowsTheObject) {
  engine::GameObject* a = make("A");
  engine::GameObject* b = make("B", a);
  make("C", b);
  engine::GameObject* hidden = make("Off", a);
  hidden->setActive(false);
  make("D", hidden);
  std::string scene = world().scenes().activeScene().name();
  EXPECT_EQ(labels(), (std::vector<std::string>{"Scene \"" + scene + "\"", "- A", "  + B", "  + Off (off)"}));
  tree.setExpanded(*b, true);
  tree.setExpanded(*hidden, true);
  make("E");  // the tree changes; what was opened stays open
  EXPECT_EQ(labels(), (std::vector<std::string>{"Scene \"" + scene + "\"", "- A", "  - B", "      C", "  - Off (off)",
                                               "      D (hidden)", "  E"}));
  // Closing A drops its whole subtree from the rows, although B and Off below it were opened.
  tree.setExpanded(*a, false);
  EXPECT_EQ(labels(), (std::vector<std::string>{"Scene \"" + scene + "\"", "+ A", "  E"}));
}

TEST_F(SceneObjectTreeTest, ALabelNamesTheComponentsButNotTheTransform) {
  engine::GameObject* a = make("Lamp");
  a->addComponent<engine::SpriteRenderer>();
  a->addComponent<DebugSwitchLabel>();
  // Row 0 is the scene's own row, so the lamp is row 1.
  ASSERT_EQ(tree.rows().size(), 2u);
  EXPECT_EQ(SceneObjectTree::label(tree.rows()[1]), "  Lamp  [SpriteRenderer, DebugSwitchLabel]");
}

TEST_F(SceneObjectTreeTest, DescribeShowsPlaceFlagsAndEveryDeclaredFieldWithItsValue) {
  engine::GameObject* parent = make("Stage");
  engine::GameObject* go = make("Switches", parent);
  go->setTag("Player");
  go->transform().setPosition({1.5f, -2, 0});
  auto* d = go->addComponent<DebugSwitchLabel>();
  d->switchName = "playerHPLock";
  d->caption = "Lock <b>HP</b>";
  // The component is disabled and the parent switched off to tell three states apart: the object
  // itself stays "on", its hierarchy reads "off", and the component line says "(disabled)".
  d->setEnabled(false);
  parent->setActive(false);
  std::vector<std::string> lines = SceneObjectTree::describe(*go);
  // The range built from begin() + 5 below needs at least the five heading lines, so a shorter
  // result must stop the test here.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Stage/Switches  in \"" + world().scenes().activeScene().name() + "\"");
  EXPECT_EQ(lines[1], "active: on, in hierarchy off");
  EXPECT_EQ(lines[2], "tag Player, layer Default");
  EXPECT_EQ(lines[3], "position (1.50, -2.00, 0.00)");
  EXPECT_EQ(lines[4], "DebugSwitchLabel (disabled)");
  // One line per declared field, in declaration order, markup as it stands.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()),
            (std::vector<std::string>{"  switchName = \"playerHPLock\"", "  caption = \"Lock <b>HP</b>\""}));
}

TEST_F(SceneObjectTreeTest, LongValuesAreCutOnACharacterAndBrokenTextIsShownNotThrown) {
  struct Case {
    std::string text;
    std::string line;
  };
  for (const Case& c : {Case{std::string(200, 'x'), "  text = \"xxxxxxxxxxxxxxxx..."},
                        // 你 is three bytes: the cut backs off to the start of the character.
                        Case{"\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0xx",
                             "  text = \"\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0\xe4\xbd\xa0..."},
                        Case{"\xff" "abc", "  text = \"\xef\xbf\xbd" "abc\""}}) {
    engine::GameObject* go = make("Label");
    go->addComponent<engine::Text>()->text = c.text;
    bool found = false;
    // With a limit of 20 the opening quote and the three dots count too: 1 + 16 + 3 = 20 leaves 16
    // bytes of text. Six characters of three bytes would need 18, so five are kept, 15 bytes. The
    // lone 0xff byte is not valid UTF-8 and comes out as the replacement character.
    for (const auto& l : SceneObjectTree::describe(*go, 20))
      if (l.rfind("  text = ", 0) == 0) {
        found = true;
        EXPECT_EQ(l, c.line);
      }
    // Without this flag a description that lacked the text line altogether would pass.
    EXPECT_TRUE(found);
  }
}

// The real panel, opened over the title.
class ListerPanelTest : public DebugPanelTest {
 protected:
  // Opens the lister by the same buttons a player of a debug run would press. The 70 frames get
  // past the panel's one-second init, which hides its panels, and the last two let the lister fill
  // its rows before a test reads them.
  SceneObjectLister& open() {
    boot({"isDebugUIShow"}, 70);
    press("DebugCanvas/ButtonTestUIHideShow");
    press("DebugCanvas/UIGameTestUI/SceneObjects");
    step(2);
    return *panel("DebugCanvas/SceneObjects")->getComponent<SceneObjectLister>();
  }
  // Press and release fall in separate frames, so each call is one complete key press and calling
  // it twice with the same key counts as two.
  void key(engine::Key k) {
    engine::Keyboard* kb = engine::Keyboard::current();
    kb->queueKey(k, true);
    step();
    kb->queueKey(k, false);
    step();
  }
  // A scene row has no object, so its name is given with "scene " in front, which keeps it apart
  // from an object of the same name.
  std::string selectedName(const SceneObjectLister& l) {
    const auto& r = l.rows()[static_cast<size_t>(l.selectedRow())];
    return r.object ? r.object->name() : "scene " + r.scene;
  }
  std::string inspectorText() { return panel("DebugCanvas/SceneObjects/Fields/Text")->getComponent<engine::Text>()->text; }
};

TEST_F(ListerPanelTest, ListsTheSurvivorsAndTheTitleAndShowsTheSelectedObjectsFields) {
  SceneObjectLister& l = open();
  std::vector<std::string> scenes;
  for (const auto& r : l.rows())
    if (!r.object) scenes.push_back(r.scene);
  EXPECT_EQ(scenes, (std::vector<std::string>{"DontDestroyOnLoad", "Main"}));
  // Nothing has been pressed yet: the selection starts on row 0, the heading of the first scene.
  EXPECT_EQ(selectedName(l), "scene DontDestroyOnLoad");
  key(engine::Key::DownArrow);
  EXPECT_EQ(selectedName(l), "GameDebug");
  EXPECT_NE(inspectorText().find("  isDebugUIShow = true"), std::string::npos) << inspectorText();
  // The shown rows say the same as the list, the selected one marked.
  engine::GameObject* row1 = panel("DebugCanvas/SceneObjects/Rows/Row1");
  ASSERT_NE(row1, nullptr);
  EXPECT_EQ(row1->findChild("label")->getComponent<engine::Text>()->text, "- GameDebug  [GameDebug]");
  EXPECT_EQ(row1->getComponent<engine::Image>()->color, l.selectedColor);
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

// Left and Right each do one of two things, depending on the row. Right opens a closed object and
// steps to the first child of an open one; Left closes an open object and steps out to the parent
// of a closed one. The same key pressed twice here therefore has two different effects.
TEST_F(ListerPanelTest, ArrowsOpenStepInAndOutAndBackspaceCloses) {
  SceneObjectLister& l = open();
  key(engine::Key::DownArrow);   // GameDebug, open
  key(engine::Key::RightArrow);  // opened already: into DebugCanvas
  EXPECT_EQ(selectedName(l), "DebugCanvas");
  EXPECT_FALSE(l.rows()[static_cast<size_t>(l.selectedRow())].expanded);
  // The row count is kept while DebugCanvas is closed, so that closing it again can be shown to
  // give back exactly this number.
  const size_t before = l.rows().size();
  key(engine::Key::RightArrow);  // opens DebugCanvas
  EXPECT_TRUE(l.rows()[static_cast<size_t>(l.selectedRow())].expanded);
  EXPECT_GT(l.rows().size(), before);
  key(engine::Key::LeftArrow);  // closes it
  EXPECT_EQ(l.rows().size(), before);
  key(engine::Key::LeftArrow);  // out to GameDebug
  EXPECT_EQ(selectedName(l), "GameDebug");
  key(engine::Key::End);
  EXPECT_EQ(l.selectedRow(), static_cast<int>(l.rows().size()) - 1);
  EXPECT_GE(l.firstShownRow(), 0);
  // The list scrolls to keep the selection in view: the last row that fits is firstShownRow() +
  // visibleRows - 1.
  EXPECT_LE(l.selectedRow() - l.firstShownRow(), l.visibleRows - 1);
  key(engine::Key::Home);
  EXPECT_EQ(l.selectedRow(), 0);
  key(engine::Key::Backspace);
  EXPECT_FALSE(shown("DebugCanvas/SceneObjects"));
}

TEST_F(ListerPanelTest, AClickOnARowSelectsItsObject) {
  SceneObjectLister& l = open();
  // The list has not scrolled yet, so the button Row3 stands for entry 3 of the list.
  panel("DebugCanvas/SceneObjects/Rows/Row3")->getComponent<engine::Button>()->press();
  EXPECT_EQ(l.selectedRow(), 3);
  // The row is copied, not referenced, because the step below may rebuild the list.
  const SceneObjectTree::Row row = l.rows()[3];
  ASSERT_TRUE(row.object);
  step();
  // rfind with position 0 is a starts-with test: the field text must begin with the path of the
  // clicked object.
  EXPECT_EQ(inspectorText().rfind(SceneObjectTree::pathOf(*row.object), 0), 0u) << inspectorText();
}

TEST_F(ListerPanelTest, TheSelectionFollowsItsObjectWhenRowsAboveGo) {
  SceneObjectLister& l = open();
  key(engine::Key::End);
  const std::string last = selectedName(l);
  // The last row belongs to Main, which is listed after DontDestroyOnLoad. A new survivor
  // therefore adds a row above the selection and its destruction takes one away. A selection kept
  // only as a row number would slip to a neighbour both times.
  engine::GameObject* survivor = world().createGameObject("Extra");
  engine::DontDestroyOnLoad(survivor);
  step();
  EXPECT_EQ(selectedName(l), last);
  engine::Destroy(survivor);
  step(2);
  EXPECT_EQ(selectedName(l), last);
}

}  // namespace
