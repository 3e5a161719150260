#include "game/robotgame/src/RobotGame/assemble/RobotPartsRectTransform.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(RobotPartsRectTransform, engine::Behaviour)
GRENDIVAR_REGISTER_COMPONENT(RobotPartsRectTransform)

engine::Ref<RobotPartsRectTransform> RobotPartsRectTransform::instance;

void RobotPartsRectTransform::Start() { instance = this; }
