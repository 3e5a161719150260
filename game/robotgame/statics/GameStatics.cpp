/*
 * Puts the game's shared static state back by calling the reset of each class that holds some, one
 * after another. A class that gains static state needs its own line here, or its values carry over
 * into the next case.
 */
#include "game/robotgame/statics/GameStatics.hpp"

#include "game/robotgame/Scenes/select/SelectLevelSceneManager.hpp"
#include "game/robotgame/src/MarvokPlatform/stage/StageStatics.hpp"
#include "game/robotgame/src/RobotGame/assemble/RobotPartsRectTransform.hpp"
#include "game/robotgame/src/RobotGame/assemble/Zhuazi.hpp"
#include "game/vantrel/ad/AdmobManager.hpp"
#include "game/vantrel/ad/BannerBackGround.hpp"
#include "game/vantrel/ad/UmpManager.hpp"
#include "game/vantrel/core/SpineStatics.hpp"
#include "game/vantrel/input/InputType.hpp"
#include "game/vantrel/input/VntJoyStick.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "game/vantrel/pool/GameObjectPoolOld.hpp"
#include "game/vantrel/ui/Toast/Toast.hpp"
#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"

void GameStatics::reset() {
  SpineStatics::reset();
  // Restores the built-in ad unit ids and forgets the live manager, but does not destroy that
  // object or its ads.
  AdmobManager::reset();
  UmpManager::reset();
  BannerBackGround::reset();
  GameObjectPool::reset();
  GameObjectPoolOld::reset();
  Toast::reset();
  VntJoyStick::reset();
  InputType::reset();
  StageStatics::reset();
  RobotPartsRectTransform::reset();
  Zhuazi::reset();
  SelectLevelSceneManager::reset();
  DataBirthday::reset();
}
