// The older pool of the kit. Beside fetching and giving back by name, it can
// take objects back by itself when a level change starts: objects fetched
// with the return-on-level-change mark are all given back then. It tracks
// every object it made. UI elements are never parked here: they are
// destroyed when given back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/schedule/Behaviour.hpp"

class GameObjectPoolOld : public engine::Behaviour {
  GRENDIVAR_COMPONENT(GameObjectPoolOld)

 public:
  static engine::Ref<GameObjectPoolOld> instance;

  std::vector<engine::Ref<engine::GameObject>> listPoolGameObject;     // every object this pool made
  std::vector<engine::Ref<engine::GameObject>> listRecycleGameObject;  // taken back when a level change starts
  std::vector<engine::Ref<engine::GameObject>> gameObjectList;         // the free list

  // The free object of that name given back last, else a new one. With no
  // live old pool: a new, untracked copy. Never null.
  static engine::GameObject* getGameObjet(const std::string& _n, bool _isReturnOnChangeLevel);
  // Parks the object, inactive, under the old pool; destroys it when there is
  // no old pool or when it is a UI element. Nothing given: nothing done.
  static void returnGameObject(engine::GameObject* gameObj);
  // A copy of "vantrel/<name>", else of "<name>", else an empty object named
  // "EmptyGameObject".
  static engine::GameObject* getGameObjectFromResources(const std::string& _n);
  // The sprite (texture) of that path, or the red stand-in "SpriteRedRect".
  static const engine::Sprite* getSprite(const std::string& _name);
  static const engine::Texture2D* getTexture(const std::string& _name);

  // Gives back every object fetched with the return-on-level-change mark.
  void recycleAll();
  void OnChangeLevelStart(engine::Object* sender, engine::EventArgs& e);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void declare(engine::TypeBuilder<GameObjectPoolOld>& t);
  static void reset() { instance.reset(); }

 private:
  bool subscribed_ = false;
};
