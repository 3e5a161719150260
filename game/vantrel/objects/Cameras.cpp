// The three camera registries (one file: they differ only in their names).
#include "engine/core/FieldCodec.hpp"
#include "engine/core/StaticReset.hpp"
#include "game/vantrel/objects/MainCamera.hpp"
#include "game/vantrel/objects/SceneCamera.hpp"
#include "game/vantrel/objects/UICamera.hpp"

GRENDIVAR_DEFINE_COMPONENT(MainCamera, engine::Behaviour)
GRENDIVAR_DEFINE_COMPONENT(SceneCamera, engine::Behaviour)
GRENDIVAR_DEFINE_COMPONENT(UICamera, engine::Behaviour)

engine::Ref<MainCamera> MainCamera::instance;
engine::Ref<SceneCamera> SceneCamera::instance;
engine::Ref<UICamera> UICamera::instance;

namespace {
const engine::StaticReset resetCameras([] {
  MainCamera::reset();
  SceneCamera::reset();
  UICamera::reset();
});
}  // namespace

void MainCamera::Start() {
  instance = this;
  mainCamera = getComponent<engine::Camera>();
}

void SceneCamera::Start() {
  instance = this;
  sceneCamera = getComponent<engine::Camera>();
  StartCoroutine(settle());
}

// Waits one frame and does nothing more: kept so that anything timed against
// the scene camera's start keeps its frame.
engine::Routine SceneCamera::settle() { co_await engine::NextFrame{}; }

void UICamera::Start() {
  instance = this;
  uiCamera = getComponent<engine::Camera>();
}
