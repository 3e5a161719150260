/*
 * Publishes the part area as instance on Start; the one started last wins.
 */
#include "game/robotgame/src/RobotGame/assemble/RobotPartsRectTransform.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(RobotPartsRectTransform, engine::Behaviour)

engine::Ref<RobotPartsRectTransform> RobotPartsRectTransform::instance;

void RobotPartsRectTransform::Start() { instance = this; }
