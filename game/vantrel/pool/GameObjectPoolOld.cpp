/*
 * Fetches objects by name from a free list, loading a copy when none fits, and can collect marked
 * ones when a level change begins. Awake publishes instance, Start subscribes to the level-change
 * event, and OnDestroy undoes both. A marked fetch is also noted in listRecycleGameObject, which
 * recycleAll empties through returnGameObject. Fetches and returns go through instance, and
 * without it they load an untracked copy or destroy the object.
 */
#include "game/vantrel/pool/GameObjectPoolOld.hpp"

#include <algorithm>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"

using engine::GameObject;
using engine::Ref;

GRENDIVAR_DEFINE_COMPONENT(GameObjectPoolOld, engine::Behaviour)

Ref<GameObjectPoolOld> GameObjectPoolOld::instance;

namespace {
const engine::StaticReset resetGameObjectPoolOld(&GameObjectPoolOld::reset);
}  // namespace

void GameObjectPoolOld::declare(engine::TypeBuilder<GameObjectPoolOld>& t) {
  t.method("recycleAll", &GameObjectPoolOld::recycleAll);
}

void GameObjectPoolOld::Awake() { instance = this; }

void GameObjectPoolOld::Start() {
  GameEvent::OnChangeLevelStart.add(this, &GameObjectPoolOld::OnChangeLevelStart);
  subscribed_ = true;
}

void GameObjectPoolOld::OnDestroy() {
  // An object destroyed before its Start has nothing to remove, which the flag records.
  if (subscribed_) GameEvent::OnChangeLevelStart.remove(this, &GameObjectPoolOld::OnChangeLevelStart);
  subscribed_ = false;
  if (instance.get() == this) instance.reset();
}

void GameObjectPoolOld::OnChangeLevelStart(engine::Object*, engine::EventArgs&) { recycleAll(); }

void GameObjectPoolOld::recycleAll() {
  // Copied first: giving back never touches this list, but a handler may.
  std::vector<Ref<GameObject>> recycle = std::move(listRecycleGameObject);
  // A moved-from vector is valid but its contents are unspecified, so clear makes it surely empty
  // for new marks.
  listRecycleGameObject.clear();
  // A reference whose object is gone yields null, which returnGameObject ignores.
  for (const Ref<GameObject>& go : recycle) returnGameObject(go.get());
}

GameObject* GameObjectPoolOld::getGameObjet(const std::string& _n, bool _isReturnOnChangeLevel) {
  GameObjectPoolOld* pool = instance.get();
  if (!pool) return getGameObjectFromResources(_n);

  GameObject* taken = nullptr;
  auto& free = pool->gameObjectList;
  for (size_t i = free.size(); i-- > 0;) {
    GameObject* go = free[i].get();
    // Entries that are gone or were activated while parked are dropped during the search, so what
    // is handed out is inactive.
    if (!go || go->activeSelf()) {
      free.erase(free.begin() + static_cast<long>(i));
      continue;
    }
    if (go->name() == _n) {
      free.erase(free.begin() + static_cast<long>(i));
      taken = go;
      break;
    }
  }
  if (!taken) {
    taken = getGameObjectFromResources(_n);
    pool->listPoolGameObject.push_back(taken);
  }
  // Fetching the same object twice with the mark lists it twice; returnGameObject still keeps a
  // single free entry for it.
  if (_isReturnOnChangeLevel) pool->listRecycleGameObject.push_back(taken);
  return taken;
}

GameObject* GameObjectPoolOld::getGameObjectFromResources(const std::string& _n) {
  const engine::Template* prefab = engine::Template::load("vantrel/" + _n);
  if (!prefab) prefab = engine::Template::load(_n);
  if (prefab) {
    GameObject* go = prefab->instantiate();
    go->setName(_n);
    return go;
  }
  engine::Log::warning("没找到素材" + _n);
  return engine::World::current().createGameObject("EmptyGameObject");
}

void GameObjectPoolOld::returnGameObject(GameObject* gameObj) {
  if (!gameObj) return;
  GameObjectPoolOld* pool = instance.get();
  // A marked UI element is therefore destroyed, not parked, when recycleAll reaches it.
  if (!pool || gameObj->rectTransform()) {
    engine::Destroy(gameObj);
    return;
  }
  gameObj->transform().setParent(&pool->transform(), true);
  gameObj->setActive(false);
  // One entry per object: a second entry would hand the same object to two
  // callers that fetch before either activates it.
  auto& free = pool->gameObjectList;
  if (std::find(free.begin(), free.end(), Ref<GameObject>(gameObj)) == free.end()) free.push_back(gameObj);
}

const engine::Sprite* GameObjectPoolOld::getSprite(const std::string& _name) {
  if (const engine::Sprite* s = engine::Sprite::load(_name)) return s;
  return engine::Sprite::load("SpriteRedRect");
}

const engine::Texture2D* GameObjectPoolOld::getTexture(const std::string& _name) {
  if (const engine::Texture2D* t = engine::Texture2D::load(_name)) return t;
  return engine::Texture2D::load("SpriteRedRect");
}
