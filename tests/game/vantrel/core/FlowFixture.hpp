// A flow controller with its curtain and level overlay, built the way the
// first scene holds them, over tiny stand-in scenes (data/scenes) so that
// the flow is tested apart from what the real scenes do when they start.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/core/AdLayer.hpp"
#include "game/vantrel/core/ChangeScreen.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "tests/game/vantrel/core/SpineTest.hpp"

namespace spine_test {

// Writes down, in order, every flow event of the core bus.
class FlowRecorder : public engine::Behaviour {
 public:
  std::vector<std::string> events;
  std::vector<engine::Object*> senders;
  void OnEnable() override {
    GameEvent::OnScreenChangeCloseComplete.add(this, &FlowRecorder::closed);
    GameEvent::OnScreenChangeOpenComplete.add(this, &FlowRecorder::opened);
    GameEvent::OnSceneOrLevelLoaded.add(this, &FlowRecorder::loaded);
    GameEvent::OnChangeLevelStart.add(this, &FlowRecorder::levelStart);
  }
  void OnDisable() override {
    GameEvent::OnScreenChangeCloseComplete.remove(this, &FlowRecorder::closed);
    GameEvent::OnScreenChangeOpenComplete.remove(this, &FlowRecorder::opened);
    GameEvent::OnSceneOrLevelLoaded.remove(this, &FlowRecorder::loaded);
    GameEvent::OnChangeLevelStart.remove(this, &FlowRecorder::levelStart);
  }
  void closed(engine::Object* s, engine::EventArgs&) { note("closed", s); }
  void opened(engine::Object* s, engine::EventArgs&) { note("opened", s); }
  void loaded(engine::Object* s, engine::EventArgs&) { note("loaded", s); }
  void levelStart(engine::Object* s, engine::EventArgs&) { note("levelStart", s); }
  int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

 private:
  void note(const char* e, engine::Object* s) {
    events.push_back(e);
    senders.push_back(s);
  }
};

class FlowTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    engine::Resources::setRoots({std::string(GRENDIVAR_SOURCE_DIR) + "/tests/game/vantrel/core/data",
                                 GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR});
    // The plain flow: the ad layer the kit installed is set aside meanwhile
    // (a test installs its own stand-in).
    savedAds_ = AdLayer::install({});
    engine::GameObject* root = world().createGameObject("GameManager");
    gm = root->addComponent<GameManager>();
    engine::GameObject* curtainObj = world().createGameObject("ChangeScreen", &root->transform(), true);
    curtain = curtainObj->addComponent<ChangeScreen>();
    up = world().createGameObject("imgUP", &curtainObj->transform(), true);
    down = world().createGameObject("imgDown", &curtainObj->transform(), true);
    text = world().createGameObject("TextLoading", &curtainObj->transform(), true);
    text->addComponent<engine::Text>();
    curtain->imgUP = up;
    curtain->imgDown = down;
    curtain->TextLoading = text;
    curtainObj->setActive(false);
    overlay = world().createGameObject("ChangeLevel", &root->transform(), true);
    engine::GameObject* img = world().createGameObject("Image", &overlay->transform(), true);
    overlayImage = img->addComponent<engine::Image>();
    overlayImage->color = engine::Color(0.1f, 0.2f, 0.3f, 1);
    overlay->setActive(false);
    gm->changeScreen = curtainObj;
    gm->changeLevel = overlay;
    gm->changeLevelImg = img;
    recorder = world().createGameObject("Recorder")->addComponent<FlowRecorder>();
    engine::DontDestroyOnLoad(&recorder->gameObject());
    step();  // the controller starts and becomes the instance
  }
  void TearDown() override {
    AdLayer::install(savedAds_);
    SpineTest::TearDown();
  }
  // Steps frames until `done` holds (at most `limit` frames); the frames taken.
  template <typename F>
  int stepUntil(F done, int limit = 1200) {
    int n = 0;
    while (!done() && n < limit) {
      step();
      ++n;
    }
    return n;
  }
  bool idle() const {
    return !gm->isChangingScene && !gm->isChangingLevel && !gm->isChanging && !gm->isLoadSceneAndLevel;
  }
  std::string activeScene() { return world().scenes().activeScene().name(); }
  // Runs a whole scene change to its end (the curtain open again).
  void finishChange() {
    stepUntil([&] { return idle() && !curtain->gameObject().activeSelf(); });
  }

  GameManager* gm = nullptr;
  ChangeScreen* curtain = nullptr;
  engine::GameObject* up = nullptr;
  engine::GameObject* down = nullptr;
  engine::GameObject* text = nullptr;
  engine::GameObject* overlay = nullptr;
  engine::Image* overlayImage = nullptr;
  FlowRecorder* recorder = nullptr;

 private:
  AdLayerOps savedAds_;
};

}  // namespace spine_test
