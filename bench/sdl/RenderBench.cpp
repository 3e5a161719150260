// Drawing a busy frame with the software renderer, headless, at the game's
// default 1280 x 640: 500 world sprites and 100 UI elements (sliced buttons,
// images, and texts in Latin and Chinese). Reports frames per second.
#include <benchmark/benchmark.h>

#include <memory>

#include <SDL.h>

#include "engine/core/Asset.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/CoreTypes.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/sdl/HeadlessTarget.hpp"
#include "engine/sdl/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTypes.hpp"

namespace {

// Measures how fast the renderer redraws a scene that does not change. Each BM_ function chooses
// the number of sprites and UI elements and hands them to drawFrames, which makes the target, has
// buildWorld fill the engine's current world, draws one untimed frame and then times the rest. The
// world is shared state, so it is reset before each scene is built and again after the
// measurement. main registers the core and UI types before any benchmark runs.
constexpr int kWidth = 1280, kHeight = 640;

struct Scene {
  std::unique_ptr<engine::sdl::HeadlessTarget> target;
  std::unique_ptr<engine::sdl::Renderer> renderer;
};

// The fixed seed gives the same scene in every run. Sprites draw their random numbers before the
// UI does, and turned sprites draw one more each, so the UI positions depend on both the sprite
// count and the turned flag.
void buildWorld(int sprites, int uiElements, bool turned) {
  engine::World::reset();
  engine::Log::setEchoToStderr(false);
  engine::Resources::setRoots({GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR});
  engine::Screen::setSize(kWidth, kHeight);
  engine::Random::InitState(7);
  engine::World& w = engine::World::current();
  auto* cam = w.createGameObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<engine::Camera>()->orthographicSize = 3.2f;
  const char* pictures[] = {"ui/heart", "ui/button", "ui/panel"};
  for (int i = 0; i < sprites; ++i) {
    auto* go = w.createGameObject("Sprite");
    // The braces fix the order of evaluation, x before y; two plain function arguments could be
    // drawn in either order and change the scene.
    go->transform().setPosition({engine::Random::Range(-6.0f, 6.0f), engine::Random::Range(-3.0f, 3.0f), 0});
    if (turned) go->transform().setLocalEulerAngles({0, 0, engine::Random::Range(0.0f, 360.0f)});
    else if (i % 4 == 0) go->transform().setLocalEulerAngles({0, 180, 0});  // facing left: mirrored
    auto* r = go->addComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite::load(pictures[i % 3]);
    // Pictures repeat every 3 sprites and sorting orders every 7, so 21 sprites cover each
    // pairing; order 0 holds sprites 0, 7 and 14, which use pictures 0, 1 and 2.
    r->sortingOrder = i % 7;
  }
  auto* canvas = w.createGameObject("Canvas", nullptr, true);
  auto* scaler = canvas->addComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenHeight;
  scaler->referenceHeight = 800;
  canvas->addComponent<engine::Canvas>();
  for (int i = 0; i < uiElements; ++i) {
    auto* go = w.createGameObject("Element", &canvas->transform(), true);
    go->rectTransform()->setAnchoredPosition({engine::Random::Range(-700.0f, 700.0f), engine::Random::Range(-350.0f, 350.0f)});
    // Three of every five elements are images and two are texts, so 100 elements give 60 and 40.
    // Five is odd, so the i % 2 choices below alternate between groups: text 3 is Latin, text 8
    // Chinese.
    if (i % 5 < 3) {
      go->rectTransform()->setSizeDelta({180, 64});
      auto* img = go->addComponent<engine::Image>();
      img->sprite = engine::Sprite::load(i % 2 ? "ui/button" : "ui/panel");
      img->imageType = engine::ImageType::Sliced;
    } else {
      go->rectTransform()->setSizeDelta({300, 50});
      auto* t = go->addComponent<engine::Text>();
      t->fontSize = 28;
      t->color = engine::Color::white();
      t->text = i % 2 ? "Level 7 · 9999" : "关卡 准备中 请稍候";
    }
  }
  // The only step this world gets. The timed loop draws without stepping, so each frame shows the
  // same state and game logic stays out of the figures.
  w.step(1.0f / 60.0f);
}

void drawFrames(benchmark::State& state, int sprites, int uiElements, bool turned = false) {
  auto target = engine::sdl::HeadlessTarget::create(kWidth, kHeight);
  if (!target) {
    state.SkipWithError("no software renderer");
    return;
  }
  buildWorld(sprites, uiElements, turned);
  auto renderer = std::make_unique<engine::sdl::Renderer>(target->renderer());
  renderer->renderFrame();  // textures, fonts and glyphs are made in the first frame
  // SDL may queue draw commands until a flush; without this one the first timed frame could also
  // pay for the warm-up frame.
  SDL_RenderFlush(target->renderer());
  for (auto _ : state) {
    renderer->renderFrame();
    SDL_RenderFlush(target->renderer());  // the software renderer draws here
  }
  // kIsRate divides the count by the measured time: 200 frames in 2 seconds are reported as 100.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = renderer->lastFrame().drawCalls;
  state.counters["sprites"] = renderer->lastFrame().sprites;
  state.counters["uiElements"] = renderer->lastFrame().graphics;
  // Dropped by hand while the world and the target it draws to both still exist; the target goes
  // when the function returns.
  renderer.reset();
  engine::World::reset();
}

void BM_Sprites500(benchmark::State& s) { drawFrames(s, 500, 0); }
void BM_Sprites500Turned(benchmark::State& s) { drawFrames(s, 500, 0, true); }
void BM_Ui100(benchmark::State& s) { drawFrames(s, 0, 100); }
void BM_Sprites500Ui100(benchmark::State& s) { drawFrames(s, 500, 100); }
BENCHMARK(BM_Sprites500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites500Turned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ui100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites500Ui100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::registerCoreTypes(engine::TypeRegistry::global());
  engine::registerUiTypes(engine::TypeRegistry::global());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
