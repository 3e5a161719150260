// An assembly board built the way the scene holds it: a screen-pixel canvas
// with the board (solid-part and outline containers sharing one frame, both
// shaking, the marker among the outlines, the part area), six claws at their
// homes, and a pool that knows the spark.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Template.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/assemble/AssembleRobot.hpp"
#include "game/robotgame/src/assemble/RobotPartsRectTransform.hpp"
#include "game/vantrel/behaviours/RectTransformShake.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"

namespace board_test {

// Counts the board's completions.
class CompletionCounter : public engine::Behaviour {
 public:
  int count = 0;
  void Awake() override { GameEventRobotGame::OnLevelComplete.add(this, &CompletionCounter::done); }
  void OnDestroy() override { GameEventRobotGame::OnLevelComplete.remove(this, &CompletionCounter::done); }
  void done(engine::Object*, engine::EventArgs&) { ++count; }
};

class BoardFixture : public BoardTest {
 protected:
  // Claw homes: three down each side of the screen.
  static constexpr float kHomes[6][2] = {{-650, 250}, {-650, 0}, {-650, -250}, {650, 250}, {650, 0}, {650, -250}};

  void build(const std::vector<std::string>& files, bool start = true) {
    root = canvas();
    engine::GameObject* poolObj = world().createGameObject("Pool");
    pool = poolObj->addComponent<GameObjectPool>();
    pool->listPrefabs = {engine::Template::load("robot/spark2DRobotPartDrop")};
    engine::GameObject* boardObj = element("Board", root);
    parts = element("Parts", boardObj);
    parts->addComponent<RectTransformShake>();
    outlines = element("Outlines", boardObj);
    outlines->addComponent<RectTransformShake>();
    outlines->addComponent<RobotPartsRectTransform>();
    marker = element("Marker", outlines);
    for (const auto& h : kHomes) {
      engine::GameObject* c = element("Claw", root, {h[0], h[1]});
      claws.push_back(c->addComponent<Zhuazi>());
    }
    board = boardObj->addComponent<AssembleRobot>();
    for (const std::string& f : files) board->RobotAssembleDataJson.push_back(engine::TextAsset::load(f));
    board->loaderRobotParts = parts;
    board->loaderRobotPartsOutline = outlines;
    board->prefabAssembleRobotPart = engine::Template::load("robot/AssembleRobotPart");
    for (Zhuazi* z : claws) board->listZhuazi.push_back(z);
    board->ImageRectRed = marker;
    completions = world().createGameObject("Completions")->addComponent<CompletionCounter>();
    if (start) step();
  }

  // The claw carrying `libname` (the first found), or null.
  Zhuazi* clawWith(const std::string& libname) const {
    for (Zhuazi* z : claws)
      if (z->assembleRobotPart && z->assembleRobotPart->itemData.libname == libname) return z;
    return nullptr;
  }
  // The outlines (active or not) of `libname`, in file order.
  std::vector<engine::GameObject*> outlinesOf(const std::string& libname) const {
    std::vector<engine::GameObject*> out;
    for (const auto& c : outlines->children())
      if (auto* p = c->getComponent<AssembleRobotPart>())
        if (p->itemData.libname == libname) out.push_back(c.get());
    return out;
  }
  int activeOutlines() const {
    int n = 0;
    for (const auto& c : outlines->children())
      if (c->getComponent<AssembleRobotPart>() && c->activeSelf() && !c->isDestroyRequested()) ++n;
    return n;
  }
  // A whole drag of the claw to a screen point, as the pointer makes it.
  static void drag(Zhuazi* z, engine::Vector3 screen) {
    engine::PointerEventData e;
    e.position = {screen.x, screen.y};
    z->OnPointerDown(e);
    z->OnBeginDrag(e);
    z->OnDrag(e);
    z->OnEndDrag(e);
  }
  // Drops the claw carrying `libname` onto the first outline of that part.
  Zhuazi* place(const std::string& libname, engine::Vector3 offset = {}) {
    Zhuazi* z = clawWith(libname);
    if (!z) return nullptr;
    drag(z, outlinesOf(libname).at(0)->transform().position() + offset);
    return z;
  }
  std::set<std::string> carried() const {
    std::set<std::string> s;
    for (Zhuazi* z : claws)
      if (z->assembleRobotPart) s.insert(z->assembleRobotPart->itemData.libname);
    return s;
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* parts = nullptr;
  engine::GameObject* outlines = nullptr;
  engine::GameObject* marker = nullptr;
  GameObjectPool* pool = nullptr;
  AssembleRobot* board = nullptr;
  CompletionCounter* completions = nullptr;
  std::vector<Zhuazi*> claws;
};

}  // namespace board_test
