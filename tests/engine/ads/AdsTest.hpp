// A fresh world with a fresh offline network for every test: the game's
// content, a 1280 x 640 screen, a pretended Android device, a data folder of
// its own for the stored consent, and settings the test may change before
// it asks for anything (network()).
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>


#include "engine/ads/AdServices.hpp"
#include "engine/ads/OfflineAdNetwork.hpp"
#include "engine/ads/OfflineConsent.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "tests/support/EngineTest.hpp"

namespace ads_test {

class AdsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    dataDir_ = testing_support::scratchPath("grendivar-ads");
    std::filesystem::remove_all(dataDir_);
    EngineTest::SetUp();
    settings = engine::ads::OfflineSettings::load();
    settings.initializationSeconds = 0.5f;
    settings.loadLatencySeconds = 1.0f;
    settings.consentLatencySeconds = 0.25f;
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  void configureWorld() override {
    engine::Application::setPersistentDataPath(dataDir_.string());
    engine::Application::setPlatform(engine::RuntimePlatform::Android);
    engine::Screen::setSize(1280, 640);
  }

  // The network with `settings` as they are now (made again on each call).
  engine::ads::OfflineAdNetwork& network() {
    engine::ads::AdServices::of(world()).useOffline(settings);
    return *engine::ads::AdServices::of(world()).offlineNetwork();
  }
  engine::ads::OfflineConsent& consent() { return *engine::ads::AdServices::of(world()).offlineConsent(); }

  // Steps frames of 1/60 s until `done` holds (at most `limit`); the frames taken.
  template <typename F>
  int stepUntil(F done, int limit = 6000) {
    int n = 0;
    while (!done() && n < limit) {
      step();
      ++n;
    }
    return n;
  }
  float now() { return static_cast<float>(world().time().unscaledTime); }

  // Where an element is on screen, in pixels.
  static engine::Rect screenRect(engine::GameObject* go) {
    engine::RectTransform* rt = go ? go->rectTransform() : nullptr;
    return rt ? engine::RectTransformUtility::worldBounds(rt->transform(), rt->rect()) : engine::Rect{};
  }
  static engine::GameObject* child(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root ? root->transform().find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  // A click of the mouse at a screen point, as the player would.
  void click(engine::Vector2 p) {
    engine::Mouse& m = *engine::InputSystem::current().mouse();
    m.queueMove(p);
    m.queueButton(engine::MouseButton::Left, true);
    step();
    m.queueMove(p);
    m.queueButton(engine::MouseButton::Left, false);
    step();
  }

  engine::ads::OfflineSettings settings;

 private:
  std::filesystem::path dataDir_;
};

}  // namespace ads_test
