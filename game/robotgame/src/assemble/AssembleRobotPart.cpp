/*
 * Turns one part record into something visible: Init places the root, picks the solid or outline
 * sprite and offsets the picture, and markSide adds a side badge. Init has to run first, because
 * markSide reads the libname that Init stores. File positions point downward in y, so both the
 * root and the picture offset have y negated here.
 */
#include "game/robotgame/src/assemble/AssembleRobotPart.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Template.hpp"
#include "game/robotgame/src/robotGameUI/uiLocalizedText.hpp"

GRENDIVAR_DEFINE_COMPONENT(AssembleRobotPart, engine::Behaviour)

void AssembleRobotPart::declare(engine::TypeBuilder<AssembleRobotPart>& t) {
  GRENDIVAR_FIELDS(t, imageAssembleRobotPart, listPosition);
}

const engine::Sprite* AssembleRobotPart::getAssembleRobotPart(const std::string& _name) {
  return engine::Sprite::loadForContent("robot/" + _name);
}

void AssembleRobotPart::Init(const ItemData& _itemData, engine::GameObject* _robotPart, bool _outline,
                             engine::Vector2 _listPosition, float _yfix, float _xfix) {
  // Stored before the checks, so the record and list position are kept even when the object or the
  // image is missing.
  itemData = _itemData;
  listPosition = _listPosition;
  if (!_robotPart) {
    engine::Log::error("AssembleRobotPart.Init: no part object for '" + _itemData.libname + "'");
    return;
  }
  engine::RectTransform* root = _robotPart->rectTransform();
  if (root) {
    // With the board's shifts of -375 and 220, file point (500, 100) lands at (500 - 375, 220 -
    // 100) = (125, 120).
    root->setAnchoredPosition3D({_itemData.x + _xfix, _yfix - _itemData.y, 0});
    root->setLocalScale({1, 1, 1});
  } else {
    engine::Log::error("AssembleRobotPart.Init: the part object '" + _robotPart->name() + "' is not a UI element");
  }
  engine::Image* image = imageAssembleRobotPart.get();
  if (!image) {
    engine::Log::error("AssembleRobotPart.Init: the part template has no imageAssembleRobotPart");
    return;
  }
  image->sprite = getAssembleRobotPart(_outline ? _itemData.libname + "_" : _itemData.libname);
  // Has to follow the sprite change, since the size comes from the sprite now set.
  image->setNativeSize();
  if (engine::RectTransform* rt = image->rectTransform())
    rt->setAnchoredPosition3D({_itemData.offx, -_itemData.offy, 0});
}

void AssembleRobotPart::markSide() {
  auto endsWith = [](const std::string& s, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap for a name shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  };
  const std::string& name = itemData.libname;
  const char* key = endsWith(name, "_left") ? "sideLeft" : endsWith(name, "_right") ? "sideRight" : nullptr;
  if (!key) return;
  const engine::Template* badgeTemplate = engine::Template::load("robot/SideBadge");
  if (!badgeTemplate) return;  // Template::load has said why
  engine::Image* picture = imageAssembleRobotPart.get();
  engine::GameObject* badge = badgeTemplate->instantiate(picture ? &picture->transform() : &transform());
  if (auto* text = badge->getComponentInChildren<uiLocalizedText>(true)) {
    text->key = key;
    text->refresh();
  }
}
