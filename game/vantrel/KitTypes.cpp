/*
 * Fills the type registry with the kit's components and connects the ad manager to the layer
 * through which the rest of the game calls it. The two halves do different jobs: registration
 * makes a class known to the registry, while the install step hands over a table of static
 * functions. Neither creates a manager, so an installed ad call still needs an AdmobManager that
 * has come up in a scene. Components of the robot game itself, such as StageSounds, are not in
 * this list.
 */
#include "game/vantrel/KitTypes.hpp"

#include "engine/core/TypeInfo.hpp"
#include "game/vantrel/ad/AdmobManager.hpp"
#include "game/vantrel/ad/BannerBackGround.hpp"
#include "game/vantrel/ad/UmpManager.hpp"
#include "game/vantrel/core/AdLayer.hpp"
#include "game/vantrel/behaviours/ImageSequenceAnimation.hpp"
#include "game/vantrel/behaviours/ImageTwinkle.hpp"
#include "game/vantrel/behaviours/MoveUPDown.hpp"
#include "game/vantrel/behaviours/ParticleControl.hpp"
#include "game/vantrel/behaviours/RectTransformShake.hpp"
#include "game/vantrel/behaviours/Round.hpp"
#include "game/vantrel/behaviours/SpriteRenderersTwinkle.hpp"
#include "game/vantrel/behaviours/UIDrift.hpp"
#include "game/vantrel/behaviours/UnActiveGameObject.hpp"
#include "game/vantrel/behaviours/UnEnableSpriteRenderer.hpp"
#include "game/vantrel/behaviours2D/BackGroundRollLoop.hpp"
#include "game/vantrel/behaviours2D/attack/ArmWaveAttack.hpp"
#include "game/vantrel/behaviours2D/attack/Boomerang.hpp"
#include "game/vantrel/input/ButtonVnt.hpp"
#include "game/vantrel/input/DemoVntInput.hpp"
#include "game/vantrel/input/EventTriggerListener.hpp"
#include "game/vantrel/input/InputKindShow.hpp"
#include "game/vantrel/input/TouchEasy.hpp"
#include "game/vantrel/input/VntJoyStick.hpp"
#include "game/vantrel/pool/AniControl.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "game/vantrel/pool/GameObjectPoolOld.hpp"
#include "game/vantrel/sound/MotionSounds.hpp"
#include "game/vantrel/sound/SceneMusic.hpp"
#include "game/vantrel/sound/SoundCue.hpp"
#include "game/vantrel/sound/SoundSettings.hpp"
#include "game/vantrel/sound/UiSounds.hpp"
#include "game/vantrel/tools/ScreenShot.hpp"
#include "game/vantrel/tools/devkit/KitShowcase.hpp"
#include "game/vantrel/ui/focus/FocusGroup.hpp"
#include "game/vantrel/ui/items/ItemIcon.hpp"
#include "game/vantrel/ui/radarMap/RadarMapDraw.hpp"
#include "game/vantrel/ui/rotateScreen/RotateScreen.hpp"
#include "game/vantrel/ui/safeArea/CameraFitsCanvas.hpp"
#include "game/vantrel/ui/safeArea/UICoverFit.hpp"
#include "game/vantrel/ui/safeArea/UISafeAreaFix.hpp"
#include "game/vantrel/ui/safeArea/UISafeCentre.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"
#include "game/vantrel/ui/toast/ToastUI.hpp"
#include "game/vantrel/ui/inGame/ButtonCooling.hpp"
#include "game/vantrel/ui/inGame/ImageColdDown.hpp"
#include "game/vantrel/ui/inGame/TestUI.hpp"
#include "game/vantrel/ui/inGame/TextItemGotten.hpp"
#include "game/vantrel/ui/inGame/UIBossInfo.hpp"
#include "game/vantrel/ui/inGame/UIGold.hpp"
#include "game/vantrel/ui/richtext/LinkOpener.hpp"
#include "game/vantrel/ui/settingBirthday/DataLanguage.hpp"
#include "game/vantrel/ui/settingBirthday/UIBirthday.hpp"
#include "game/vantrel/ui/settingBirthday/UISetting.hpp"

// A new kit component needs two changes here: its header among the includes, because the template
// call names the class, and an add line in this list. Leaving out the add line still compiles, so
// the omission shows only when something looks the type up in the registry.
void registerKitTypes(engine::TypeRegistry& types) {
  // The table installed at the end points to static functions of this class. They look up the live
  // instance when they are called, so installing them before any manager exists is fine.
  types.add<AdmobManager>();
  types.add<AniControl>();
  types.add<ArmWaveAttack>();
  types.add<BackGroundRollLoop>();
  types.add<BannerBackGround>();
  types.add<Boomerang>();
  types.add<ButtonCooling>();
  types.add<ButtonVnt>();
  types.add<DemoVntInput>();
  types.add<EventTriggerListener>();
  types.add<FocusGroup>();
  types.add<GameObjectPool>();
  types.add<GameObjectPoolOld>();
  types.add<ImageColdDown>();
  types.add<ImageSequenceAnimation>();
  types.add<ImageTwinkle>();
  types.add<InputKindShow>();
  types.add<ItemIcon>();
  types.add<KitShowcase>();
  types.add<MotionSounds>();
  types.add<MoveUPDown>();
  types.add<ParticleControl>();
  types.add<RadarMapDraw>();
  types.add<RectTransformShake>();
  types.add<RotateScreen>();
  types.add<Round>();
  types.add<SceneMusic>();
  types.add<ScreenShot>();
  types.add<SoundCue>();
  types.add<SoundSettings>();
  types.add<SpriteRenderersTwinkle>();
  types.add<TestUI>();
  types.add<TextItemGotten>();
  types.add<Toast>();
  types.add<ToastUI>();
  types.add<DataLanguage>();
  types.add<UIBirthday>();
  types.add<UISetting>();
  types.add<UiSounds>();
  types.add<LinkOpener>();
  types.add<TouchEasy>();
  types.add<UIBossInfo>();
  types.add<UIGold>();
  types.add<CameraFitsCanvas>();
  types.add<UICoverFit>();
  types.add<UIDrift>();
  types.add<UISafeAreaFix>();
  types.add<UISafeCentre>();
  // AdmobManager looks for this component on its own game object with getComponent, so content has
  // to place the two side by side. Otherwise InitUmpManager logs an error and no consent step is
  // started.
  types.add<UmpManager>();
  types.add<UnActiveGameObject>();
  types.add<UnEnableSpriteRenderer>();
  types.add<VntJoyStick>();
  // The spine reaches the ad manager through its ad seam.
  AdLayer::install(AdmobManager::adLayer());
}
