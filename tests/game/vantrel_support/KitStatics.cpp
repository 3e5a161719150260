// Every static of the kit that a test can change, back to its start-up value.
#include "game/vantrel/ad/BannerBackGround.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "engine/platform/NetworkInterfaces.hpp"
#include "tests/game/vantrel_support/KitTest.hpp"

namespace kit_test {

void resetKitStatics() {
  BannerBackGround::reset();
  GameObjectPool::reset();
  engine::NetworkInterfaces::reset();
}

}  // namespace kit_test
