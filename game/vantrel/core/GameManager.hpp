// The flow controller: moves the game between its four scenes ("Main",
// "SelectLevel", "AssembleRobotScene", "PlatformGameLevel") behind the
// transition curtain, shows the loading progress on it, and offers the
// static actions the screens' buttons call. One live instance per process,
// in the first scene; it survives every scene load with its curtain and its
// level-change overlay.
//
// A scene change: LoadScene closes the curtain; when it reports closed the
// loading routine loads the scene asynchronously, writing
// "<scene> <loaded>: N%" into the curtain; then the between-scenes ad step
// may hold the curtain for an interstitial; then
// "<preparing>..." for 0.2 s of real time; then the curtain opens, every
// change flag is cleared and OnSceneOrLevelLoaded is raised.
//
// The ad step: a screen asks for an interstitial by setting
// GameData::isShowFullAD; the first two finished scene changes that find an
// ad loaded show it, later ones only when jsFullAD (which counts every change
// that finds an ad loaded) is a multiple of 4. Before the ad, the curtain
// says "<waitAMoment>..." for 3.5 s of real time. The ad layer is reached
// through AdLayer (the kit installs it).
#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/schedule/Behaviour.hpp"

class ChangeScreen;

class GameManager : public engine::Behaviour {
  GRENDIVAR_COMPONENT(GameManager)

 public:
  static engine::Ref<GameManager> instance;
  static std::string LevelName;        // the level scene on top of the current one, once loaded
  static std::string nameLevelTarget;  // the level scene asked for
  // Spaces out the interstitials between scenes; kept by the ad step
  // (DecideInterstitial) for the whole process, never reset by the game.
  static int jsFullAD;

  engine::Ref<engine::GameObject> changeScreen;    // the curtain (with a ChangeScreen)
  engine::Ref<engine::GameObject> changeLevel;     // the full-screen overlay of a level change
  engine::Ref<engine::GameObject> changeLevelImg;  // the overlay's image, whose opacity is faded
  bool isChangingScene = false;
  bool isChangingLevel = false;
  bool isChanging = false;
  bool isLoadSceneAndLevel = false;
  std::string nameSceneTarget;
  std::string lastLoadSceneName;  // ButtonPlayAgain loads it again

  // Scenes and levels. Each is ignored while a change of its kind is under way.
  void LoadScene(const std::string& _nameSceneTarget);
  void LoadLevel(const std::string& _name);
  void LoadSceneAndLevel(const std::string& _nameSceneTarget, const std::string& _nameLevelTarget);
  // Starts the loading routine for `_name` with whatever change flags are set.
  void Load(const std::string& _name);
  void ChangeLevelEnd();
  // The curtain has closed: the load starts.
  void OnScreenChangeCloseComplete(engine::Object* sender, engine::EventArgs& e);

  // The curtain component, or null (with an error line) when there is none.
  ChangeScreen* curtain() const;
  // "<scene or level> <loaded>: N%" for a load progress of 0 to 0.9 (0.9 is 100%).
  static std::string ProgressText(float progress, bool level);

  // Button actions (static: content binds them as "GameManager.ButtonPlay").
  static void ButtonMain();
  static void ButtonMainPauseScreen();
  static void ButtonMainGameComplete();
  static void ButtonMainGameFailed();
  static void ButtonPlay();
  static void ButtonLevelSelectInSelectLevelScene();
  static void ButtonNextLevel();
  static void ButtonPlayAgain();
  static void ButtonLevelSelectAtGamePlay();
  static void ButtonInitAdmob();
  static void ButtonRevive();
  static void ButtonAlbum();
  static void ButtonMoreGame();
  static void ButtonWatchAD_GotProp();

  // The between-scenes ad step (steps L4-L5 of the loading routine): whether
  // an interstitial is shown at the end of this scene change. It counts
  // jsFullAD as it goes; true means the caller shows the waiting text, waits
  // InterstitialWaitSeconds of real time and calls AdLayer::ShowFullBanner.
  static bool DecideInterstitial();
  static constexpr float InterstitialWaitSeconds = 3.5f;

  void Start() override;
  void OnDestroy() override;

  static void declare(engine::TypeBuilder<GameManager>& t);
  // Forgets the instance, the level names and the ad counter (every fresh
  // game, engine::StaticReset).
  static void reset();

 private:
  engine::Routine loading(std::string name);
  void setLoadInfo(const std::string& text);
  void hideLevelOverlay();
  bool subscribed_ = false;
};
