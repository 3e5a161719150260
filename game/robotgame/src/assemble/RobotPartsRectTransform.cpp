/*
 * Publishes the most recently started instance through a static reference, from which a claw's
 * submit handler climbs the parents to find the board.
 */
#include "game/robotgame/src/assemble/RobotPartsRectTransform.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/StaticReset.hpp"

GRENDIVAR_DEFINE_COMPONENT(RobotPartsRectTransform, engine::Behaviour)

engine::Ref<RobotPartsRectTransform> RobotPartsRectTransform::instance;

namespace {
const engine::StaticReset resetRobotPartsRectTransform(&RobotPartsRectTransform::reset);
}  // namespace

void RobotPartsRectTransform::Start() { instance = this; }
