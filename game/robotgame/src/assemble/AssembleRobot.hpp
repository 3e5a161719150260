// The assembly board, level 0: the robot shown as outlines, one layer at a
// time, and six claws that each carry one part. A claw dropped with its part
// over the outline of the same part fills that outline (the solid part
// appears with a colour fade, the board shakes, a spark flies) and flies off
// to fetch the next part; a drop that fits nothing sends the claw home. When
// every outline of a layer is filled the next layer's outlines appear; after
// the last layer the board raises GameEventRobotGame::OnLevelComplete.
//
// A drop is judged by the part the dropped claw carries (so two fingers on
// two claws cannot swap their parts), within kFitDistance of an open
// outline of the same libname. A drop that fits nothing shows why: the
// outline the part belongs to flashes, or, while its layer is not open yet,
// the open outlines that come first.
//
// Keys and the pad play the board too: Enter (or A) on a focused claw
// carries its part to its outline and lets go there, as a drag would.
//
// Part files follow JsonDataAssembleRobotParts. The board relies on layers
// numbered from 1; a part with a layer below 1 is skipped with a log line,
// an empty layer is passed over when its turn comes, and claws that find the
// queue empty stay empty.
#pragma once

#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "game/robotgame/src/assemble/AssembleRobotPart.hpp"
#include "game/robotgame/src/assemble/JsonDataAssembleRobotParts.hpp"
#include "game/robotgame/src/assemble/Zhuazi.hpp"

class AssembleRobot : public engine::Behaviour {
  GRENDIVAR_COMPONENT(AssembleRobot)

 public:
  // A drop fits an outline closer than this, in layout units.
  static constexpr float kFitDistance = 120;
  // How long a newly placed part takes to return to its own colours.
  static constexpr float kFillFadeTime = 0.5f;
  // The spark effect fetched from the object pool for every fill.
  static constexpr const char* kSparkName = "spark2DRobotPartDrop";

  // --- set in the scene ---
  // The part files: the first is used; the second when a progress record is
  // loaded and GameData::levelCurrent is 3.
  std::vector<const engine::TextAsset*> RobotAssembleDataJson;
  engine::Ref<engine::GameObject> loaderRobotParts;         // container of the solid parts
  engine::Ref<engine::GameObject> loaderRobotPartsOutline;  // container of the outlines
  const engine::Template* prefabAssembleRobotPart = nullptr;
  std::vector<engine::Ref<Zhuazi>> listZhuazi;              // the six claws
  // A marker rect in the outline container's frame, moved to each drop point.
  engine::Ref<engine::GameObject> ImageRectRed;

  // --- state ---
  JsonDataAssembleRobotParts itemsData;
  // The solid parts by layer: entry k holds layer k + 1's parts in file order.
  std::vector<std::vector<engine::Ref<engine::GameObject>>> listPart;
  // The outlines of the layers not yet opened; the first entry opens next.
  std::vector<std::vector<engine::Ref<engine::GameObject>>> listPartOutline;
  // Parts not yet handed to a claw: layer 1's in file order, then layer 2's...
  std::vector<ItemData> listItemData;
  // Outlines of the open layer not yet filled.
  int _partCurrentCount = 0;

  // Reads the part file, builds every solid part and outline (hidden),
  // opens layer 1 and hands out the first parts.
  void InitAssembleRobotParts();
  // The first six queued parts go to the six claws in a random arrangement.
  void InitZhuazi();

  // Handlers of the claws' events (the sender is the claw).
  void OnZhuaziStartDrag(engine::Object* sender, engine::EventArgs& e);
  void OnZhuaziStopDrag(engine::Object* sender, engine::EventArgs& e);
  void OnZhuaziGetNewPart(engine::Object* sender, engine::EventArgs& e);

  // A key or pad player's Enter on a claw (see above).
  void placeByKey(Zhuazi& claw);
  // The open outline of that part, or null.
  engine::GameObject* openOutline(const std::string& libname) const;
  // Flashes what a claw's part waits for (see above).
  void showWhereItGoes(Zhuazi& claw);
  // How long an outline flashes, and how often.
  static constexpr float kFlashTime = 0.9f;
  static constexpr int kFlashes = 3;
  static constexpr float kKeyCarryTime = 0.3f;

  // The part file the selection rule picks (null when the list lacks it).
  const engine::TextAsset* chooseRobotAssembleData() const;
  // True once the last layer has been filled.
  bool isComplete() const { return complete_; }

  void Start() override;
  void OnDestroy() override;
  static void declare(engine::TypeBuilder<AssembleRobot>& t);

 private:
  engine::GameObject* makePart(engine::Transform* parent);
  void giveNextPart(Zhuazi& claw);
  engine::GameObject* findFittingOutline(Zhuazi& claw);
  void fill(engine::GameObject& outline, Zhuazi& claw);
  void fadeIn(engine::GameObject& solid);
  void spark(engine::GameObject& solid);
  void openNextLayer();
  void flash(engine::GameObject& outline);

  bool subscribed_ = false;
  bool complete_ = false;
};
