#include "game/vantrel/ui/toast/Toast.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "game/vantrel/ui/toast/ToastUI.hpp"

GRENDIVAR_DEFINE_COMPONENT(Toast, engine::Behaviour)

engine::Ref<Toast> Toast::instance;

namespace {
const engine::StaticReset resetToast(&Toast::reset);
}  // namespace

namespace {
constexpr float kStep = 80;      // canvas units between stacked toasts
constexpr float kWindow = 1.5f;  // seconds during which a new toast stacks under the last
constexpr float kHeight = 70;    // the strip's height in canvas units
}  // namespace

void Toast::declare(engine::TypeBuilder<Toast>& t) {
  GRENDIVAR_FIELDS(t, ToastText, ToastIcon, yPos, timeForYPosOffset);
}

void Toast::Start() {
  if (!instance) {
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
  } else if (instance.get() != this) {
    engine::Destroy(&gameObject());
  }
}

void Toast::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void Toast::Update() {
  if (timeForYPosOffset > 0)
    timeForYPosOffset -= engine::Time::deltaTime();
  else
    yPos = 0;
}

void Toast::Log(const std::string& MessageStr, float timeDelay) { newToast("", MessageStr, timeDelay); }

void Toast::Log(const std::string& IconID, const std::string& MessageStr, float timeDelay) {
  newToast(IconID, MessageStr, timeDelay);
}

void Toast::newToast(const std::string& IconID, const std::string& MessageStr, float timeDelay) {
  ToastInfo info{IconID, MessageStr, timeDelay};
  Toast* host = instance.get();
  if (!host) {
    engine::Log::warning("Toast: no toast host, not shown: " + MessageStr);
    return;
  }
  host->createToast(info);
}

// A finished toast waits in the scene's pool under its template's name; the
// next toast of that kind takes it up again instead of a new copy (without a
// live pool finished toasts are destroyed, so every toast is a new copy).
engine::GameObject* Toast::takeToast(const engine::Template& prefab) {
  const std::string name = prefab.name();
  if (GameObjectPool* pool = GameObjectPool::instance.get()) {
    auto& free = pool->listPoolGameObjects;
    for (size_t i = free.size(); i-- > 0;) {
      engine::GameObject* o = free[i].get();
      if (!o || o->name() != name || o->activeSelf()) continue;
      free.erase(free.begin() + static_cast<long>(i));
      return o;
    }
  }
  engine::GameObject* copy = prefab.instantiate();
  // Named as its template, so that the pool finds it again.
  if (copy) copy->setName(name);
  return copy;
}

void Toast::createToast(const ToastInfo& info) {
  const engine::Template* prefab = info.IconID.empty() ? ToastText : ToastIcon;
  engine::GameObject* copy = prefab ? takeToast(*prefab) : nullptr;
  if (!copy) {
    engine::Log::error(std::string("Toast: the ") + (info.IconID.empty() ? "ToastText" : "ToastIcon") +
                       " template is not set, not shown: " + info.Message);
  } else {
    copy->setActive(true);
    if (auto* ui = copy->getComponent<ToastUI>()) {
      copy->transform().setParent(&transform(), false);
      copy->transform().setLocalScale({1, 1, 1});
      if (engine::RectTransform* rt = copy->rectTransform()) {
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, kHeight});
      }
      ui->setup(info, {0, yPos, 0});
    }
  }
  timeForYPosOffset = kWindow;
  yPos -= kStep;
}
