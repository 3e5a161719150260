// Buttons: clicks call the operations content binds by name, the state
// tints the target graphic, and a button that takes no clicks says so.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Template.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/ui/Recorder.hpp"
#include "tests/engine/ui/UiTest.hpp"

using engine::Vector2;

namespace {

// Counts the calls that reach it through the menu's bindings, so tests can tell which button ran
// and how often.
class MenuLogic : public engine::Behaviour {
  GRENDIVAR_COMPONENT(MenuLogic)
 public:
  int plays = 0, nexts = 0;
  void ButtonPlay() { ++plays; }
  void ButtonNextLevel() { ++nexts; }
  static void declare(engine::TypeBuilder<MenuLogic>& t) {
    // Content finds methods by the names given here. A binding to a name that is not registered,
    // such as NoSuchThing, ends in a log line instead of a call.
    t.method("ButtonPlay", &MenuLogic::ButtonPlay).method("ButtonNextLevel", &MenuLogic::ButtonNextLevel);
  }
};
GRENDIVAR_DEFINE_COMPONENT(MenuLogic, engine::Behaviour)

class ButtonTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The type has to be registered before the template is instantiated, since the menu carries a
    // MenuLogic that is looked up below.
    engine::TypeRegistry::global().add<MenuLogic>();
    const engine::Template* t = engine::Template::load("ui/Menu");
    ASSERT_NE(t, nullptr);
    menu = t->instantiate();
    ASSERT_NE(menu, nullptr);
    logic = menu->getComponent<MenuLogic>();
    play = menu->findChild("Play")->getComponent<engine::Button>();
    next = menu->findChild("Next")->getComponent<engine::Button>();
    step();
  }
  engine::GameObject* menu = nullptr;
  MenuLogic* logic = nullptr;
  engine::Button* play = nullptr;
  engine::Button* next = nullptr;
};

TEST_F(ButtonTest, AClickCallsTheOperationBoundInContent) {
  EXPECT_FALSE(log().contains("Menu")) << "the menu loads without errors";
  // 1600 x 800: the scaled canvas is one unit per pixel; Play sits 100 above the centre.
  click({800, 500});
  EXPECT_EQ(logic->plays, 1);
  // This is the centre of the screen, 100 pixels from either button.
  click({800, 400});  // between the buttons
  EXPECT_EQ(logic->plays, 1);
  // Text with raycasts off does not hide the button under it.
  click({790, 505});
  EXPECT_EQ(logic->plays, 2);
}

TEST_F(ButtonTest, ClicksFollowTheCanvasScale) {
  // The scale is 1600 / 800 = 2, so Play's 100 units become 200 pixels and its centre is at y =
  // 800 + 200 = 1000. The second click, at 900, is where Play would be if the scale were ignored.
  engine::Screen::setSize(1600, 1600);  // canvas scale 2: Play is 200 pixels above the centre
  step();
  click({800, 1000});
  EXPECT_EQ(logic->plays, 1);
  click({800, 900});
  EXPECT_EQ(logic->plays, 1);
}

TEST_F(ButtonTest, ANonInteractableButtonCatchesTheClickButDoesNothing) {
  ui_testing::Recorder::reset();
  // The recorder sits on the parent, so an empty record proves that the button consumed the click
  // and did not just ignore it.
  menu->addComponent<ui_testing::ClickOnly>();  // would get a click that passed through
  click({800, 300});
  EXPECT_EQ(logic->nexts, 0);
  EXPECT_TRUE(ui_testing::Recorder::take().empty());
  next->interactable = true;
  click({800, 300});
  EXPECT_EQ(logic->nexts, 1);
  EXPECT_TRUE(log().contains("no operation 'MenuLogic.NoSuchThing'")) << "a wrong binding is logged, the rest still runs";
}

TEST_F(ButtonTest, ADisabledButtonLetsTheClickBubbleToItsParents) {
  ui_testing::Recorder::reset();
  menu->addComponent<ui_testing::ClickOnly>();
  // Disabling the component differs from clearing interactable: a disabled button no longer
  // handles the click, and the menu above it receives it.
  play->setEnabled(false);
  click({800, 500});
  EXPECT_EQ(logic->plays, 0);
  EXPECT_EQ(ui_testing::Recorder::take(), (std::vector<std::string>{"Menu:click"}));
}

TEST_F(ButtonTest, ListenersRunAfterTheBoundOperationsAndCanBeRemoved) {
  std::vector<std::string> order;
  // The listener notes the counter at the moment it runs. Reading 1 on the first press shows that
  // the bound operation came before it.
  int id = play->addListener([&] { order.push_back("listener:" + std::to_string(logic->plays)); });
  play->press();
  EXPECT_EQ(order, std::vector<std::string>{"listener:1"});
  play->removeListener(id);
  play->press();
  EXPECT_EQ(order.size(), 1u);
  EXPECT_EQ(logic->plays, 2);
}

TEST_F(ButtonTest, TheTargetGraphicIsTintedByTheButtonsState) {
  engine::Graphic* face = play->targetGraphic.get();
  ASSERT_EQ(face, menu->findChild("Play")->getComponent<engine::Image>());
  // Without a fade each new state shows its full tint at once, so the checks can follow the input
  // directly.
  play->fadeDuration = 0;
  EXPECT_EQ(face->tint(), play->normalColor);
  mouseMove({800, 500});
  EXPECT_EQ(face->tint(), play->highlightedColor);
  mouseDown({800, 500});
  EXPECT_EQ(face->tint(), play->pressedColor);
  mouseUp({800, 500});
  // The pointer is still over the button after the release, so it returns to highlighted and not
  // to normal.
  EXPECT_EQ(face->tint(), play->highlightedColor);
  play->interactable = false;  // a plain field write, as game code does it
  // Writing the field notifies nobody; the button picks up the change during the next step.
  step();
  EXPECT_EQ(face->tint(), play->disabledColor);
  EXPECT_FLOAT_EQ(face->drawColor().a, face->color.a * play->disabledColor.a);
}

TEST_F(ButtonTest, TintsFadeOverTheFadeDurationInRealTime) {
  engine::Graphic* face = play->targetGraphic.get();
  play->fadeDuration = 0.1f;
  mouseDown({800, 500});  // normal -> pressed, fading
  EXPECT_EQ(face->tint(), play->normalColor) << "the fade starts where it was";
  // Two steps end inside the 0.1 second fade, so the colour lies strictly between both ends. The
  // ten that follow carry it past the end, where it must match the pressed colour exactly.
  step(2);
  engine::Color mid = face->tint();
  EXPECT_LT(mid.r, play->normalColor.r);
  EXPECT_GT(mid.r, play->pressedColor.r);
  step(10);
  EXPECT_EQ(face->tint(), play->pressedColor);
}

TEST_F(ButtonTest, PressingACopiedButtonCallsTheCopysOwnTarget) {
  engine::GameObject* copy = engine::Instantiate(*menu);
  step();
  copy->findChild("Play")->getComponent<engine::Button>()->press();
  // Copying must redirect the binding from the original MenuLogic to the one inside the copy, so
  // the original's counter stays at zero.
  EXPECT_EQ(copy->getComponent<MenuLogic>()->plays, 1);
  EXPECT_EQ(logic->plays, 0);
}

}  // namespace
