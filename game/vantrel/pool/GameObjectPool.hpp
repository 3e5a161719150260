// The scene's object pool. Everything spawned and removed again many times
// (bullets, bombs, blasts, smoke, sparks, health bars, toasts) is fetched
// from it by name and given back to it instead of being destroyed.
//
// A fetched object is the free object of that name given back last, or a new
// copy of a template of that name: first from the scene's list, then from the
// resource folders "vantrel/" and "marvokLevels/". Names are compared
// exactly, and every object the pool makes carries exactly the name asked
// for, so it can be found again once it comes back.
//
// The pool is one component per scene: it becomes `instance` when it starts
// and its idle objects, parked under its own object, go with its scene.
//
// `warmUp` names objects to make when the pool starts (a name twice: two of
// them), parked as if given back: a level's first blast or brick breaking
// then takes one from the pool instead of copying a template in mid-play.
// They are made inside an inactive holder, so none of their components wakes
// (no Awake, OnEnable, sound or particle) until a caller activates it.
//
// The free list and the pool's object have room for every object the pool
// has made, given when it makes one (a frame that copies a template anyway),
// and for kForeignRoom more that it did not make (the bricks a bomb breaks
// are the level's own objects; level 6 gives back 52): a level's busiest
// moment, with everything back at once, allocates nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"

class GameObjectPool : public engine::Behaviour {
  GRENDIVAR_COMPONENT(GameObjectPool)

 public:
  static engine::Ref<GameObjectPool> instance;

  // Free objects, given back and not fetched again; searched from the last.
  std::vector<engine::Ref<engine::GameObject>> listPoolGameObjects;
  // Templates set in the scene; may be empty.
  std::vector<const engine::Template*> listPrefabs;
  std::vector<std::string> warmUp;
  // Optional developer readout: while the canvas's object is active the text
  // shows "Pool:" and the number of free objects.
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Text> _debugText;

  // Never null. A reused object comes back inactive, still under the pool's
  // object; a new one comes back active at the top of the scene. Callers
  // reparent it, place it, and then activate it. With no live pool the
  // caller gets a new empty object (and a log line).
  static engine::GameObject* getGameObjet(std::string_view _name);
  // Parks the object under the pool, inactive, with its rigid body at rest.
  // With no live pool the object is destroyed. Giving an object back twice
  // keeps one entry.
  static void returnGameObject(engine::GameObject* _gameobject);
  // A new copy from "vantrel/<name>", else "marvokLevels/<name>", else an
  // empty object named "<name>-EmptyGameObject" with a warning.
  static engine::GameObject* getGameObjectFromResources(std::string_view _name);
  // Makes and parks the objects `warmUp` names; Start calls it.
  void warm();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void declare(engine::TypeBuilder<GameObjectPool>& t);
  static void reset() { instance.reset(); }

 private:
  // A new copy of the scene's template of that name or the resources' one,
  // under `parent` (null: the top of the scene), named `_name`.
  static engine::GameObject* make(const GameObjectPool& pool, std::string_view _name, engine::Transform* parent);
  static engine::GameObject* makeFromResources(std::string_view _name, engine::Transform* parent);
  static constexpr size_t kForeignRoom = 64;
  // Room for everything made so far and kForeignRoom more to be parked.
  void keepRoom();

  size_t made_ = 0;  // objects this pool has made (warmed or fetched new)
};
