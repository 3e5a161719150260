// Every static of the kit that a test can change, back to its start-up value.
#include "game/vantrel/ad/BannerBackGround.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "game/vantrel/pool/GameObjectPoolOld.hpp"
#include "game/vantrel/input/InputType.hpp"
#include "game/vantrel/input/VntJoyStick.hpp"
#include "game/vantrel/ui/Toast/Toast.hpp"
#include "engine/platform/NetworkInterfaces.hpp"
#include "engine/ui/TextLayout.hpp"
#include "tests/game/vantrel_support/KitTest.hpp"

namespace kit_test {

void resetKitStatics() {
  BannerBackGround::reset();
  GameObjectPool::reset();
  GameObjectPoolOld::reset();
  Toast::reset();
  VntJoyStick::reset();
  InputType::reset();
  // The game's shared state, which the kit's components read and write.
  GameData::reset();
  GameEvent::reset();
  GameDebug::reset();
  engine::NetworkInterfaces::reset();
  engine::TextLayout::reset();
}

}  // namespace kit_test
