#include "game/robotgame/src/assemble/AssembleRobotPart.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"

GRENDIVAR_DEFINE_COMPONENT(AssembleRobotPart, engine::Behaviour)

void AssembleRobotPart::declare(engine::TypeBuilder<AssembleRobotPart>& t) {
  GRENDIVAR_FIELDS(t, imageAssembleRobotPart, listPosition);
}

const engine::Sprite* AssembleRobotPart::getAssembleRobotPart(const std::string& _name) {
  return engine::Sprite::loadForContent("robot/" + _name);
}

void AssembleRobotPart::Init(const ItemData& _itemData, engine::GameObject* _robotPart, bool _outline,
                             engine::Vector2 _listPosition, float _yfix, float _xfix) {
  itemData = _itemData;
  listPosition = _listPosition;
  if (!_robotPart) {
    engine::Log::error("AssembleRobotPart.Init: no part object for '" + _itemData.libname + "'");
    return;
  }
  engine::RectTransform* root = _robotPart->rectTransform();
  if (root) {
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
  image->setNativeSize();
  if (engine::RectTransform* rt = image->rectTransform())
    rt->setAnchoredPosition3D({_itemData.offx, -_itemData.offy, 0});
}
