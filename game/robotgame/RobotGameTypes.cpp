/*
 * Makes the robot game's content loadable: it registers the level map format, then adds each
 * component class to the registry it is given. The classes are template arguments, so their
 * declarations must be visible here, which is why the include list is so long. Nothing is returned
 * or kept in this code; the effect lies in the registry and in the format registration. A new
 * component that content should name needs its own row, since classes do not register themselves.
 */
#include "game/robotgame/RobotGameTypes.hpp"

#include "engine/core/TypeInfo.hpp"
#include "game/robotgame/scenes/MainSceneManager.hpp"
#include "game/robotgame/scenes/board/AssembleRobotSceneManager.hpp"
#include "game/robotgame/scenes/ending/EndingSceneManager.hpp"
#include "game/robotgame/scenes/select/SelectLevelSceneManager.hpp"
#include "game/robotgame/scenes/stage/PlatformGameLevelManager.hpp"
#include "game/robotgame/src/assemble/AssembleRobot.hpp"
#include "game/robotgame/src/assemble/AssembleRobotPart.hpp"
#include "game/robotgame/src/assemble/RobotPartsRectTransform.hpp"
#include "game/robotgame/src/assemble/Zhuazi.hpp"
#include "game/robotgame/src/marvokPlatform/AnimEvent.hpp"
#include "game/robotgame/src/marvokPlatform/Enemy1.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBoss.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBronPoint.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyEdge.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/marvokPlatform/RobotDeathShow.hpp"
#include "game/robotgame/src/marvokPlatform/platform/DangerNail.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneMove.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneSwitch.hpp"
#include "game/robotgame/src/marvokPlatform/platform/Spring.hpp"
#include "game/robotgame/src/marvokPlatform/stage/BossGate.hpp"
#include "game/robotgame/src/marvokPlatform/stage/LevelMapFormat.hpp"
#include "game/robotgame/src/marvokPlatform/stage/ParallaxBackground.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"
#include "game/robotgame/src/marvokPlatform/stage/RobotFallGuard.hpp"
#include "game/robotgame/src/marvokPlatform/stage/StageFollowCamera.hpp"
#include "game/robotgame/src/projectiles/Bomb.hpp"
#include "game/robotgame/src/projectiles/BulletEnemy.hpp"
#include "game/robotgame/src/projectiles/BulletEnemyRoundCircle.hpp"
#include "game/robotgame/src/projectiles/BulletPlayer.hpp"
#include "game/robotgame/src/projectiles/BulletPlayerCannon.hpp"
#include "game/robotgame/src/projectiles/FailDownBomb.hpp"
#include "game/robotgame/src/robotGameUI/BulletMagazine.hpp"
#include "game/robotgame/src/robotGameUI/HPBar.hpp"
#include "game/robotgame/src/robotGameUI/HPHearts.hpp"
#include "game/robotgame/src/robotGameUI/Start3Bar.hpp"
#include "game/robotgame/src/robotGameUI/board/uiBoardHint.hpp"
#include "game/robotgame/src/robotGameUI/board/uiWorker.hpp"
#include "game/robotgame/src/robotGameUI/select/uiLockedLevelHint.hpp"
#include "game/robotgame/src/robotGameUI/select/uiSelectLevelIcon.hpp"
#include "game/robotgame/src/robotGameUI/select/uiSelectLevelLayout.hpp"
#include "game/robotgame/src/robotGameUI/select/uiWorkshopResult.hpp"
#include "game/robotgame/src/robotGameUI/uiLevelComplete.hpp"
#include "game/robotgame/src/robotGameUI/uiLevelFailed.hpp"
#include "game/robotgame/src/robotGameUI/uiLevelInfo.hpp"
#include "game/robotgame/src/robotGameUI/uiLocalizedText.hpp"
#include "game/robotgame/src/robotGameUI/uiPauseScreen.hpp"
#include "game/robotgame/src/robotGameUI/uiRedFlash.hpp"
#include "game/robotgame/src/robotGameUI/uiStarsShow.hpp"
#include "game/robotgame/src/robotGameUI/uiTextScoreCountDown.hpp"
#include "game/robotgame/src/sound/BoardSounds.hpp"
#include "game/robotgame/src/sound/EnemySounds.hpp"
#include "game/robotgame/src/sound/LevelMusic.hpp"
#include "game/robotgame/src/sound/RobotSounds.hpp"
#include "game/robotgame/src/sound/StageSounds.hpp"

void registerRobotGameTypes(engine::TypeRegistry& types) {
  // Level templates are Tiled maps (".tmj").
  LevelMapFormat::registerFormat();
  // The rows run roughly by class name, and none uses a result of another, so a new class can go
  // wherever it is easiest to find.
  types.add<AnimEvent>();
  types.add<AssembleRobot>();
  types.add<AssembleRobotPart>();
  // Its declare() exposes the field uiLevelComplete, the panel it hides at the start and shows
  // when the robot is assembled.
  types.add<AssembleRobotSceneManager>();
  types.add<BoardSounds>();
  types.add<Bomb>();
  types.add<BossGate>();
  types.add<BulletEnemy>();
  types.add<BulletEnemyRoundCircle>();
  types.add<BulletMagazine>();
  types.add<BulletPlayer>();
  types.add<BulletPlayerCannon>();
  types.add<DangerNail>();
  types.add<Enemy1>();
  // Enemy10, Enemy2 and Enemy4 have no include named after them; their declarations arrive through
  // the headers above. Check these rows before dropping an include that looks unneeded.
  types.add<Enemy10>();
  types.add<Enemy2>();
  types.add<Enemy4>();
  // The stage manager searches the built level for this type to count and start the enemies
  // already placed in it.
  types.add<EnemyBase>();
  types.add<EnemyBoss>();
  // Counted by the stage manager as one enemy to defeat, except when its enemyID is id10, and
  // given the robot as its target before its Init().
  types.add<EnemyBronPoint>();
  types.add<EnemyEdge>();
  types.add<EnemySounds>();
  types.add<EndingSceneManager>();
  types.add<FailDownBomb>();
  // Also declared through another class's header. The number of enabled Gold components in a level
  // is the divisor for the star bar.
  types.add<Gold>();
  types.add<HPBar>();
  types.add<HPHearts>();
  types.add<LevelMusic>();
  types.add<MainSceneManager>();
  types.add<ParallaxBackground>();
  types.add<PlaneMove>();
  types.add<PlaneSwitch>();
  // Its declare() also registers methods by name, among them showFailed, which the manager itself
  // calls later through Invoke.
  types.add<PlatformGameLevelManager>();
  // Looked up on the root object of a built level; its playerStart gives the robot's starting x
  // and y.
  types.add<PlatformLevelInfo>();
  types.add<PlayerRobot>();
  // Looked up on the object made from the template vantrel/RobotDeath; without this component
  // there the wreck appears but play() is not called.
  types.add<RobotDeathShow>();
  types.add<RobotFallGuard>();
  types.add<RobotPartsRectTransform>();
  types.add<RobotSounds>();
  types.add<SelectLevelSceneManager>();
  types.add<Spring>();
  types.add<StageSounds>();
  types.add<StageFollowCamera>();
  // Takes the share of gold collected as its value, and its star count is what a finished stage
  // stores.
  types.add<Start3Bar>();
  types.add<uiLevelComplete>();
  types.add<uiLevelFailed>();
  types.add<uiLevelInfo>();
  types.add<uiLocalizedText>();
  types.add<uiPauseScreen>();
  types.add<uiRedFlash>();
  types.add<uiLockedLevelHint>();
  // Gets its level number from its place in the level page's list: the first entry is level 1.
  types.add<uiSelectLevelIcon>();
  types.add<uiSelectLevelLayout>();
  types.add<uiWorkshopResult>();
  types.add<uiStarsShow>();
  types.add<uiTextScoreCountDown>();
  types.add<uiBoardHint>();
  types.add<uiWorker>();
  types.add<Zhuazi>();
}
