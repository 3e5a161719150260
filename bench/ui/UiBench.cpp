// The per-frame cost of the UI and the input: a frame with the mouse moving
// over 100 elements (raycasts, hover, a button's tint), laying out a rich
// text line, and evaluating the game-play action map. Goals, on one core:
// under 100 us for the UI frame, under 50 us per text layout, under 10 us
// for the action map.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace {

// Three independent benchmarks that do their setup before the timed loop, so only the repeated
// work is measured. The mouse and action map ones start from a fresh world, queue an input change
// in each iteration and then process it, the first through a whole World::step and the other
// through the input system's update alone. Both reset the shared world at the end, so nothing
// carries over to the next benchmark. The text one needs no world and lays out the same parsed
// document again and again.
void BM_UiFrameWithTheMouseOver100Elements(benchmark::State& state) {
  engine::World::reset();
  engine::Log::setEchoToStderr(false);
  engine::Screen::setSize(1280, 640);
  engine::World& w = engine::World::current();
  engine::GameObject* canvas = w.createGameObject("Canvas", nullptr, true);
  canvas->addComponent<engine::Canvas>();
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* go = w.createGameObject("E", &canvas->transform(), true);
    go->rectTransform()->setSizeDelta({100, 50});
    // A grid of ten columns and ten rows: element 37 is in column 7, row 3, at (240, -100). Steps
    // of 120 and 60 against a size of 100 by 50 leave gaps of 20 and 10, so no two elements
    // overlap.
    go->rectTransform()->setAnchoredPosition({-600.0f + 120 * (i % 10), -280.0f + 60 * (i / 10)});
    go->addComponent<engine::Image>();
    // Only the first column gets buttons, ten in all.
    if (i % 10 == 0) go->addComponent<engine::Button>();
  }
  engine::Mouse& mouse = *engine::InputSystem::current().mouse();
  float x = 0;
  for (auto _ : state) {
    // The limit is tested before the step, so x runs 7, 14 and so on up to 1281, then returns to
    // 0. The pointer is in a new place every frame.
    x = x > 1280 ? 0 : x + 7;
    mouse.queueMove({x, 320});
    w.step(1.0f / 60.0f);
  }
  engine::World::reset();
}
BENCHMARK(BM_UiFrameWithTheMouseOver100Elements)->Unit(benchmark::kMicrosecond);

// Parsing happens once, outside the loop, so its cost is not counted. The request only points at
// the runs inside doc, so doc must outlive every layout call.
void BM_LayoutOfARichTextParagraph(benchmark::State& state) {
  engine::RichTextDocument doc = engine::parseRichText(
      "Read the <link=\"https://example.com/privacy/\">privacy policy</link> and the <b>terms</b> before you "
      "<color=#ff8000>play</color>. 设置隐私链接，然后开始游戏。 The robot waits for you on the assembly board, "
      "<size=30>ready</size> to run, jump and throw bombs across twelve levels.");
  engine::FixedAdvanceMetrics metrics;
  engine::TextLayoutRequest req;
  req.runs = &doc.runs;
  req.rect = {-300, -100, 600, 200};
  req.font.size = 24;
  // DoNotOptimize keeps the compiler from discarding a layout whose result is otherwise unused.
  for (auto _ : state) benchmark::DoNotOptimize(engine::layoutText(req, metrics));
}
BENCHMARK(BM_LayoutOfARichTextParagraph)->Unit(benchmark::kMicrosecond);

void BM_GamePlayActionMapPerFrame(benchmark::State& state) {
  engine::World::reset();
  engine::Log::setEchoToStderr(false);
  engine::World& w = engine::World::current();
  // Move has two composites, each followed by its four parts: the W, A, S, D keys and the left
  // stick's directions. The left stick is also bound to JoyStickL, so it feeds two actions.
  const char* definition = R"({"maps": [{"name": "GamePlay", "actions": [
      {"name": "Move", "type": "PassThrough"}, {"name": "Jump", "type": "Button"}, {"name": "Attack", "type": "Button"},
      {"name": "JoyStickL", "type": "Value"}, {"name": "JoyStickR", "type": "Value"}],
    "bindings": [
      {"name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true},
      {"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true},
      {"name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true},
      {"name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true},
      {"name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true},
      {"name": "Pad", "path": "2DVector", "action": "Move", "isComposite": true},
      {"name": "up", "path": "<Gamepad>/leftStick/up", "action": "Move", "isPartOfComposite": true},
      {"name": "down", "path": "<Gamepad>/leftStick/down", "action": "Move", "isPartOfComposite": true},
      {"name": "left", "path": "<Gamepad>/leftStick/left", "action": "Move", "isPartOfComposite": true},
      {"name": "right", "path": "<Gamepad>/leftStick/right", "action": "Move", "isPartOfComposite": true},
      {"path": "<Keyboard>/space", "action": "Jump"}, {"path": "<Gamepad>/buttonSouth", "action": "Jump"},
      {"path": "<Keyboard>/j", "action": "Attack"}, {"path": "<Gamepad>/leftStick", "action": "JoyStickL"},
      {"path": "<Gamepad>/rightStick", "action": "JoyStickR"}]}]})";
  auto asset = engine::InputActionAsset::fromJson(definition, "bench");
  engine::InputSystem& input = engine::InputSystem::current();
  engine::Gamepad& pad = input.addGamepad(1, "Pad");
  asset->enable();
  bool down = false;
  for (auto _ : state) {
    // Flipping the state gives every update a real change: W down with the axis at 0.8, then W up
    // with the axis at 0. With constant input, only the first iteration would bring anything new.
    down = !down;
    input.keyboard()->queueKey(engine::Key::W, down);
    pad.queueAxis(engine::GamepadAxis::LeftX, down ? 0.8f : 0.0f);
    input.update();
  }
  // The asset is let go before the world is reset, the reverse of the order they were set up in.
  asset.reset();
  engine::World::reset();
  (void)w;
}
BENCHMARK(BM_GamePlayActionMapPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
