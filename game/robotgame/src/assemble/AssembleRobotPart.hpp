// One robot part shown on the screen, on the root of the part template (the
// template holds the part's image as a child). The same component shows a
// part in three roles: the solid part on the board, its outline on the
// board, and the part a claw carries.
#pragma once

#include <string>

#include "engine/core/Asset.hpp"
#include "engine/core/Math.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Image.hpp"
#include "game/robotgame/src/assemble/JsonDataAssembleRobotParts.hpp"

class AssembleRobotPart : public engine::Behaviour {
  GRENDIVAR_COMPONENT(AssembleRobotPart)

 public:
  // The child image that shows the sprite (set in the template).
  engine::Ref<engine::Image> imageAssembleRobotPart;
  // The record this part shows.
  ItemData itemData;
  // Where the solid copy of this part sits in the board's lists: x = layer
  // index (layer number - 1), y = index within the layer. Used as integers.
  engine::Vector2 listPosition;

  // The shift from file coordinates to the board's frame: the board's solid
  // parts and outlines put file point (375, 220) on the container's anchor.
  static constexpr float kBoardXFix = -375;
  static constexpr float kBoardYFix = 220;

  // Shows `_itemData` on `_robotPart` (the object whose root holds this
  // component): the root goes to the anchored position (x + _xfix,
  // _yfix - y, 0), flipping the file's downward y, at scale 1; the image
  // shows "robot/" + libname (+ "_" for an outline) at its sprite's own size,
  // offset by (offx, -offy) inside the root.
  void Init(const ItemData& _itemData, engine::GameObject* _robotPart, bool _outline, engine::Vector2 _listPosition,
            float _yfix, float _xfix);

  // The sprite "robot/" + _name; a visible stand-in (and one log line) when
  // the content lacks it.
  static const engine::Sprite* getAssembleRobotPart(const std::string& _name);

  // An arm or a leg ("..._left", "..._right") gets a badge with the side's
  // word over its picture (the template "robot/SideBadge"): its two outlines
  // are mirror images, and the badge says which is which. Outlines and the
  // parts in the claws carry one; the built robot does not.
  void markSide();

  // Layer and index of listPosition as whole numbers.
  int layerIndex() const { return static_cast<int>(listPosition.x); }
  int indexInLayer() const { return static_cast<int>(listPosition.y); }

  static void declare(engine::TypeBuilder<AssembleRobotPart>& t);
};
