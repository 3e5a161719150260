#include "game/robotgame/RobotGameTypes.hpp"

#include "engine/core/TypeInfo.hpp"
#include "game/robotgame/Scenes/MainSceneManager.hpp"
#include "game/robotgame/Scenes/board/AssembleRobotSceneManager.hpp"
#include "game/robotgame/Scenes/select/SelectLevelSceneManager.hpp"
#include "game/robotgame/Scenes/stage/PlatformGameLevelManager.hpp"
#include "game/robotgame/src/MarvokPlatform/AnimEvent.hpp"
#include "game/robotgame/src/MarvokPlatform/Enemy1.hpp"
#include "game/robotgame/src/MarvokPlatform/EnemyBase.hpp"
#include "game/robotgame/src/MarvokPlatform/EnemyBoss.hpp"
#include "game/robotgame/src/MarvokPlatform/EnemyBronPoint.hpp"
#include "game/robotgame/src/MarvokPlatform/EnemyEdge.hpp"
#include "game/robotgame/src/MarvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/MarvokPlatform/RobotDeathShow.hpp"
#include "game/robotgame/src/MarvokPlatform/platform/DangerNail.hpp"
#include "game/robotgame/src/MarvokPlatform/platform/PlaneMove.hpp"
#include "game/robotgame/src/MarvokPlatform/platform/PlaneSwitch.hpp"
#include "game/robotgame/src/MarvokPlatform/platform/Spring.hpp"
#include "game/robotgame/src/MarvokPlatform/stage/ParallaxBackground.hpp"
#include "game/robotgame/src/MarvokPlatform/stage/LevelMapFormat.hpp"
#include "game/robotgame/src/MarvokPlatform/stage/PlatformLevelInfo.hpp"
#include "game/robotgame/src/MarvokPlatform/stage/RobotFallGuard.hpp"
#include "game/robotgame/src/MarvokPlatform/stage/StageFollowCamera.hpp"
#include "game/robotgame/src/RobotGame/Bomb.hpp"
#include "game/robotgame/src/RobotGame/BulletEnemy.hpp"
#include "game/robotgame/src/RobotGame/BulletEnemyRoundCircle.hpp"
#include "game/robotgame/src/RobotGame/BulletPlayer.hpp"
#include "game/robotgame/src/RobotGame/BulletPlayerCannon.hpp"
#include "game/robotgame/src/RobotGame/FailDownBomb.hpp"
#include "game/robotgame/src/RobotGame/assemble/AssembleRobot.hpp"
#include "game/robotgame/src/RobotGame/assemble/AssembleRobotPart.hpp"
#include "game/robotgame/src/RobotGame/assemble/RobotPartsRectTransform.hpp"
#include "game/robotgame/src/RobotGame/assemble/Zhuazi.hpp"
#include "game/robotgame/src/RobotGameUI/BulletMagazine.hpp"
#include "game/robotgame/src/RobotGameUI/HPBar.hpp"
#include "game/robotgame/src/RobotGameUI/HPHearts.hpp"
#include "game/robotgame/src/RobotGameUI/Start3Bar.hpp"
#include "game/robotgame/src/RobotGameUI/board/uiBoardHint.hpp"
#include "game/robotgame/src/RobotGameUI/board/uiWorker.hpp"
#include "game/robotgame/src/RobotGameUI/select/uiLockedLevelHint.hpp"
#include "game/robotgame/src/RobotGameUI/select/uiSelectLevelIcon.hpp"
#include "game/robotgame/src/RobotGameUI/select/uiSelectLevelLayout.hpp"
#include "game/robotgame/src/RobotGameUI/select/uiWorkshopResult.hpp"
#include "game/robotgame/src/RobotGameUI/uiLevelComplete.hpp"
#include "game/robotgame/src/RobotGameUI/uiLevelFailed.hpp"
#include "game/robotgame/src/RobotGameUI/uiLevelInfo.hpp"
#include "game/robotgame/src/RobotGameUI/uiLocalizedText.hpp"
#include "game/robotgame/src/RobotGameUI/uiPauseScreen.hpp"
#include "game/robotgame/src/RobotGameUI/uiRedFlash.hpp"
#include "game/robotgame/src/RobotGameUI/uiStarsShow.hpp"
#include "game/robotgame/src/RobotGameUI/uiTextScoreCountDown.hpp"

void registerRobotGameTypes(engine::TypeRegistry& types) {
  // Level templates are Tiled maps (".tmj").
  LevelMapFormat::registerFormat();
  types.add<AnimEvent>();
  types.add<AssembleRobot>();
  types.add<AssembleRobotPart>();
  types.add<AssembleRobotSceneManager>();
  types.add<Bomb>();
  types.add<BulletEnemy>();
  types.add<BulletEnemyRoundCircle>();
  types.add<BulletMagazine>();
  types.add<BulletPlayer>();
  types.add<BulletPlayerCannon>();
  types.add<DangerNail>();
  types.add<Enemy1>();
  types.add<Enemy10>();
  types.add<Enemy2>();
  types.add<Enemy4>();
  types.add<EnemyBase>();
  types.add<EnemyBoss>();
  types.add<EnemyBronPoint>();
  types.add<EnemyEdge>();
  types.add<FailDownBomb>();
  types.add<Gold>();
  types.add<HPBar>();
  types.add<HPHearts>();
  types.add<MainSceneManager>();
  types.add<ParallaxBackground>();
  types.add<PlaneMove>();
  types.add<PlaneSwitch>();
  types.add<PlatformGameLevelManager>();
  types.add<PlatformLevelInfo>();
  types.add<PlayerRobot>();
  types.add<RobotDeathShow>();
  types.add<RobotFallGuard>();
  types.add<RobotPartsRectTransform>();
  types.add<SelectLevelSceneManager>();
  types.add<Spring>();
  types.add<StageFollowCamera>();
  types.add<Start3Bar>();
  types.add<uiLevelComplete>();
  types.add<uiLevelFailed>();
  types.add<uiLevelInfo>();
  types.add<uiLocalizedText>();
  types.add<uiPauseScreen>();
  types.add<uiRedFlash>();
  types.add<uiLockedLevelHint>();
  types.add<uiSelectLevelIcon>();
  types.add<uiSelectLevelLayout>();
  types.add<uiWorkshopResult>();
  types.add<uiStarsShow>();
  types.add<uiTextScoreCountDown>();
  types.add<uiBoardHint>();
  types.add<uiWorker>();
  types.add<Zhuazi>();
}
