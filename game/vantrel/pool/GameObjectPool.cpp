/*
 * Reuses spawned objects by moving them between the scene and a free list. A fetch takes a
 * matching idle object out of the list, or builds one through make, which falls back to
 * makeFromResources; a return puts the object at the end of the list. The static calls reach the
 * pool through instance, so they work fully only after Start has set it and until OnDestroy clears
 * it. Counting in made_ must come before keepRoom, since the reserved room is computed from that
 * count.
 */
#include "game/vantrel/pool/GameObjectPool.hpp"

#include <algorithm>
#include <string>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/vantrel/sound/SoundCue.hpp"

using engine::GameObject;
using engine::Ref;

GRENDIVAR_DEFINE_COMPONENT(GameObjectPool, engine::Behaviour)

Ref<GameObjectPool> GameObjectPool::instance;

namespace {
const engine::StaticReset resetGameObjectPool(&GameObjectPool::reset);
}  // namespace

void GameObjectPool::declare(engine::TypeBuilder<GameObjectPool>& t) {
  GRENDIVAR_FIELDS(t, listPrefabs, warmUp, _canvas, _debugText);
}

void GameObjectPool::Start() {
  listPoolGameObjects.clear();
  instance = this;
  warm();
}

void GameObjectPool::warm() {
  // With three names the reserve is 3 + 64 = 67 places, made before the first object is parked, so
  // the loop's push_back does not reallocate.
  made_ += warmUp.size();
  keepRoom();
  if (warmUp.empty()) return;
  GameObject* holder = engine::World::current().createGameObject("PoolWarmUp", &transform());
  holder->setActive(false);
  for (const std::string& name : warmUp) {
    GameObject* go = make(*this, name, &holder->transform());
    // Asleep, its effects never reach Awake before their first play: they
    // get their room now, with the level's load.
    go->forEachComponentInChildren<engine::ParticleSystem>(true, [](engine::ParticleSystem& ps) { ps.reserveParticles(); });
    go->forEachComponentInChildren<SoundCue>(true, [](SoundCue& cue) { cue.expectSounds(); });
    // Inactive before it leaves the holder, so it never wakes while parked.
    go->setActive(false);
    go->transform().setParent(&transform(), true);
    listPoolGameObjects.push_back(go);
  }
  // Empty by now; destroying it while a new object was still inside would take that object with
  // it.
  engine::World::current().destroyImmediate(holder);
}

void GameObjectPool::Update() {
  engine::Canvas* canvas = _canvas.get();
  if (!canvas || !canvas->gameObject().activeSelf()) return;
  // The size counts list entries, so an object destroyed while parked is included until a fetch
  // sweeps it out.
  if (engine::Text* text = _debugText.get()) text->setText("Pool:" + std::to_string(listPoolGameObjects.size()));
}

void GameObjectPool::OnDestroy() {
  // A pool of a newer scene may already have taken over.
  if (instance.get() == this) instance.reset();
}

GameObject* GameObjectPool::getGameObjet(std::string_view _name) {
  GameObjectPool* pool = instance.get();
  if (!pool) {
    engine::Log::infof("Pool没有初始化 无法获得:", _name);
    return engine::World::current().createGameObject("GameObject");
  }

  auto& free = pool->listPoolGameObjects;
  // Walking down makes erasing at i harmless to the places still to visit, and reaches the latest
  // return first. With entries A, null, A a fetch of A takes index 2 and leaves the null for a
  // later search.
  for (size_t i = free.size(); i-- > 0;) {
    GameObject* go = free[i].get();
    if (!go) {  // destroyed by someone while it waited here
      free.erase(free.begin() + static_cast<long>(i));
      continue;
    }
    // An entry somebody activated while it was parked is passed over but stays listed.
    if (go->name() == _name && !go->activeSelf()) {
      free.erase(free.begin() + static_cast<long>(i));
      return go;
    }
  }

  ++pool->made_;
  pool->keepRoom();
  return make(*pool, _name, nullptr);
}

void GameObjectPool::keepRoom() {
  const size_t room = made_ + kForeignRoom;
  if (listPoolGameObjects.capacity() < room) listPoolGameObjects.reserve(room);
  gameObject().reserveChildren(room);
}

GameObject* GameObjectPool::make(const GameObjectPool& pool, std::string_view _name, engine::Transform* parent) {
  for (const engine::Template* prefab : pool.listPrefabs) {
    if (prefab && prefab->name() == _name) {
      GameObject* go = prefab->instantiate(parent);
      go->setName(std::string(_name));
      return go;
    }
  }
  return makeFromResources(_name, parent);
}

GameObject* GameObjectPool::getGameObjectFromResources(std::string_view _name) { return makeFromResources(_name, nullptr); }

GameObject* GameObjectPool::makeFromResources(std::string_view _name, engine::Transform* parent) {
  const std::string name(_name);
  const engine::Template* prefab = engine::Template::load("vantrel/" + name);
  if (!prefab) prefab = engine::Template::load("marvokLevels/" + name);
  if (prefab) {
    GameObject* go = prefab->instantiate(parent);
    go->setName(name);
    return go;
  }
  GameObject* go = engine::World::current().createGameObject(name + "-EmptyGameObject", parent);
  engine::Log::warning("没找到素材" + name);
  return go;
}

void GameObjectPool::returnGameObject(GameObject* _gameobject) {
  if (!_gameobject) return;
  GameObjectPool* pool = instance.get();
  if (!pool) {
    engine::Destroy(_gameobject);
    return;
  }
  auto& free = pool->listPoolGameObjects;
  // Checked before anything is touched, so a second return leaves parent, body and active state as
  // they are.
  if (std::find(free.begin(), free.end(), Ref<GameObject>(_gameobject)) != free.end()) return;

  // It comes out again at rest, wherever it is placed then.
  if (auto* body = _gameobject->getComponent<engine::Rigidbody2D>()) {
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
    body->setAngularDrag(0);
  }
  _gameobject->transform().setParent(&pool->transform(), true);
  // Needed for reuse as well as hiding, because getGameObjet hands out only inactive entries.
  _gameobject->setActive(false);
  free.push_back(_gameobject);
}
