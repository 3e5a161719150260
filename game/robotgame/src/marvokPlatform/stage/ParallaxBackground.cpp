/*
 * Swaps the layers' pictures when the level's theme changes and places each layer from the
 * camera's position. LateUpdate does both, in that order, taking the theme from the current
 * PlatformLevelInfo or keeping its own when there is none. `layers`, `follow` and `heightOffset`
 * are matched by index, and so are `themes` and `fillColors`.
 */
#include "game/robotgame/src/marvokPlatform/stage/ParallaxBackground.hpp"

#include "engine/core/Asset.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Transform.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"

GRENDIVAR_DEFINE_COMPONENT(ParallaxBackground, engine::Behaviour)

void ParallaxBackground::declare(engine::TypeBuilder<ParallaxBackground>& t) {
  GRENDIVAR_FIELDS(t, viewCamera, layers, follow, heightOffset, verticalDepth, theme, themes, fillColors);
}

float ParallaxBackground::layerX(float camX, float f, float width) {
  // Without a width there is nothing to repeat, so the layer just moves at its share. Otherwise
  // the slide is wrapped: camX 25, f 0.8 and width 4 slide by 25 * 0.2 = 5, which wraps to 1, so x
  // is 24. The wrap jumps by one whole width, which a repeating pattern does not show.
  if (width <= 0) return camX * f;
  return camX - engine::mathf::repeat(camX * (1 - f), width);
}

std::string ParallaxBackground::picture(const std::string& theme, const std::string& layer) {
  return theme.empty() ? "stage/bg/" + layer : "stage/bg/" + theme + "/" + layer;
}

void ParallaxBackground::Start() {
  if (!viewCamera) viewCamera = engine::Camera::main();
}

void ParallaxBackground::applyTheme(const std::string& newTheme) {
  theme = newTheme;
  themed_ = true;
  for (auto& ref : layers) {
    engine::GameObject* layer = ref.get();
    if (!layer) continue;
    // A layer with no picture for this theme keeps the one it had.
    if (auto* sr = layer->getComponent<engine::SpriteRenderer>())
      if (const engine::Sprite* s = engine::Sprite::load(picture(theme, layer->name()))) sr->sprite = s;
  }
  engine::Camera* cam = viewCamera.get();
  for (size_t i = 0; cam && i < themes.size() && i < fillColors.size(); ++i)
    if (themes[i] == theme) cam->backgroundColor = fillColors[i];
}

void ParallaxBackground::LateUpdate() {
  const PlatformLevelInfo* level = PlatformLevelInfo::current.get();
  const std::string wanted = level ? level->theme : theme;
  // `themed_` makes the first frame load the pictures even when `theme` already equals the wanted
  // one.
  if (!themed_ || wanted != theme) applyTheme(wanted);

  engine::Camera* cam = viewCamera.get();
  if (!cam) return;
  const engine::Vector3 c = cam->transform().position();
  // The lowest the camera goes: the view resting on the level's floor.
  const float floorY = level && level->hasBounds() ? level->bounds.yMin() + cam->orthographicSize : c.y;
  // Zero without bounds. With the floor at y 0, a view of size 5 and the camera at 9, the climb is
  // 4; a layer with f 0.5 and verticalDepth 0.25 then sinks by 4 * 0.5 * 0.25 = 0.5 in the view.
  const float climb = c.y - floorY;

  for (size_t i = 0; i < layers.size(); ++i) {
    engine::GameObject* layer = layers[i].get();
    if (!layer) continue;
    const float f = i < follow.size() ? follow[i] : 1.0f;
    const float dy = i < heightOffset.size() ? heightOffset[i] : 0.0f;
    float width = 0;
    if (auto* sr = layer->getComponent<engine::SpriteRenderer>())
      if (sr->sprite) width = sr->sprite->rect().width / sr->sprite->pixelsPerUnit() * layer->transform().localScale().x;
    engine::Vector3 p = layer->transform().position();
    p.x = layerX(c.x, f, width);
    p.y = c.y + dy - climb * (1 - f) * verticalDepth;
    layer->transform().setPosition(p);
  }
}
