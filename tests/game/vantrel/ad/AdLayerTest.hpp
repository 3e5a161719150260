// The ad layer as the first scene holds it: the debug switches, the toast
// host, and the ad object with the ad manager and the consent manager, on a
// pretended Android phone with a fresh offline network whose settings a
// test may change before the first request (useNetwork()). A test can put a
// scripted consent service in the network's place (ScriptedConsent) to give
// the consent manager exact answers.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdServices.hpp"
#include "engine/ads/OfflineAdNetwork.hpp"
#include "engine/ads/OfflineConsent.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/ad/AdmobManager.hpp"
#include "game/vantrel/ad/UmpManager.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"
#include "game/vantrel/ui/toast/ToastUI.hpp"
#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"
#include "tests/support/GameTest.hpp"

namespace ad_test {

// A consent service that answers as the test says, on the frame thread.
class ScriptedConsent : public engine::ads::ConsentPlatform {
 public:
  explicit ScriptedConsent(engine::ads::Deliveries& d) : deliveries_(d) {}
  std::optional<engine::ads::FormError> updateError;
  bool formAvailable = true;
  // The status each read gives; the last one stays.
  std::deque<engine::ads::ConsentStatus> statuses{engine::ads::ConsentStatus::NotRequired};
  std::optional<engine::ads::FormError> loadError;
  std::optional<engine::ads::FormError> showError;
  // What happens to the status when the form closes (none: unchanged).
  std::optional<engine::ads::ConsentStatus> afterShow;
  int updates = 0, loads = 0, shows = 0, resets = 0;

  void update(const engine::ads::ConsentRequestParameters& p,
              std::function<void(std::optional<engine::ads::FormError>)> cb) override {
    ++updates;
    lastRequest = p;
    auto e = updateError;
    deliveries_.post(0, [cb, e] { cb(e); });
  }
  bool isConsentFormAvailable() const override { return formAvailable; }
  engine::ads::ConsentStatus consentStatus() const override {
    auto* self = const_cast<ScriptedConsent*>(this);
    engine::ads::ConsentStatus s = self->statuses.front();
    if (self->statuses.size() > 1) self->statuses.pop_front();
    return s;
  }
  void loadForm(engine::ads::ConsentForm::LoadCallback cb) override;
  void reset() override { ++resets; }
  engine::ads::ConsentRequestParameters lastRequest;
  engine::ads::Deliveries& deliveries_;
};

class ScriptedForm : public engine::ads::ConsentForm {
 public:
  explicit ScriptedForm(ScriptedConsent& c) : consent_(c) {}
  void Show(ShowCallback closed) override {
    ++consent_.shows;
    if (consent_.afterShow) consent_.statuses = {*consent_.afterShow};
    auto e = consent_.showError;
    consent_.deliveries_.post(0, [closed, e] { closed(e); });
  }

 private:
  ScriptedConsent& consent_;
};

inline void ScriptedConsent::loadForm(engine::ads::ConsentForm::LoadCallback cb) {
  ++loads;
  auto e = loadError;
  std::shared_ptr<engine::ads::ConsentForm> form = e ? nullptr : std::make_shared<ScriptedForm>(*this);
  deliveries_.post(0, [cb, form, e] { cb(form, e); });
}

class AdLayerTest : public testing_support::GameTest {
 protected:
  void configureWorld() override {
    engine::Application::setPlatform(engine::RuntimePlatform::Android);
    engine::Screen::setSize(1280, 640);
  }
  void SetUp() override {
    GameTest::SetUp();
    settings = engine::ads::OfflineSettings::load();
    settings.initializationSeconds = 0.5f;
    settings.loadLatencySeconds = 1.0f;
    settings.consentLatencySeconds = 0.25f;
  }

  // The first scene's survivors; `switches` sets the debug switches first.
  void buildFirstScene(std::function<void(GameDebug&)> switches = {}) {
    useNetwork();
    debug = world().createGameObject("GameDebug")->addComponent<GameDebug>();
    if (switches) switches(*debug);
    engine::Template::load("vantrel/ToastHost")->instantiate();
    engine::GameObject* ads = world().createGameObject("AdmobManager");
    manager = ads->addComponent<AdmobManager>();
    ump = ads->addComponent<UmpManager>();
    step();
  }
  // The offline network with `settings` as they are now.
  engine::ads::OfflineAdNetwork& useNetwork() {
    engine::ads::AdServices::of(world()).useOffline(settings);
    return net();
  }
  engine::ads::OfflineAdNetwork& net() { return *engine::ads::AdServices::of(world()).offlineNetwork(); }
  // A scripted consent service in place of the offline one (the ads stay offline).
  ScriptedConsent& scriptConsent() {
    engine::ads::AdServices& s = engine::ads::AdServices::of(world());
    auto scripted = std::make_unique<ScriptedConsent>(s.deliveries());
    ScriptedConsent& ref = *scripted;
    struct Ads : engine::ads::AdsPlatform {  // forwards to the offline network
      engine::ads::OfflineAdNetwork& n;
      explicit Ads(engine::ads::OfflineAdNetwork& net) : n(net) {}
      void setRequestConfiguration(const engine::ads::RequestConfiguration& c) override { n.setRequestConfiguration(c); }
      engine::ads::RequestConfiguration requestConfiguration() const override { return n.requestConfiguration(); }
      void setDeliverEventsOnMainThread(bool on) override { n.setDeliverEventsOnMainThread(on); }
      bool deliversEventsOnMainThread() const override { return n.deliversEventsOnMainThread(); }
      void initialize(std::function<void(const engine::ads::InitializationStatus&)> c) override { n.initialize(c); }
      std::shared_ptr<engine::ads::BannerView> createBannerView(const std::string& u, engine::ads::AdSize z,
                                                                engine::ads::AdPosition p) override {
        return n.createBannerView(u, z, p);
      }
      void loadInterstitial(const std::string& u, const engine::ads::AdRequest& r,
                            engine::ads::InterstitialAd::LoadCallback c) override {
        n.loadInterstitial(u, r, c);
      }
      void openAdInspector(std::function<void(std::optional<engine::ads::AdError>)> c) override { n.openAdInspector(c); }
    };
    offline_ = &net();
    s.install(std::make_unique<Ads>(*offline_), std::move(scripted));
    return ref;
  }
  // The offline network, also after a scripted consent service went in.
  engine::ads::OfflineAdNetwork& ads() { return offline_ ? *offline_ : net(); }

  void raiseStartupEvent() { GameEvent::OnIOSATTRequestOKPress.raise(nullptr); }
  template <typename F>
  int stepUntil(F done, int limit = 60 * 120) {
    int n = 0;
    while (!done() && n < limit) {
      step();
      ++n;
    }
    return n;
  }
  void stepSeconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
  float now() { return static_cast<float>(world().time().unscaledTime); }

  // The toasts on screen now, top to bottom.
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    Toast* host = Toast::instance.get();
    if (!host) return out;
    for (int i = 0; i < host->transform().childCount(); ++i) {
      engine::GameObject& go = host->transform().getChild(i)->gameObject();
      ToastUI* ui = go.getComponent<ToastUI>();
      if (go.activeInHierarchy() && ui && ui->text) out.push_back(ui->text->text);
    }
    return out;
  }
  // The ad manager's requests of one kind ("banner", "interstitial").
  std::vector<engine::ads::OfflineAdNetwork::Request> requests(const std::string& kind) {
    std::vector<engine::ads::OfflineAdNetwork::Request> out;
    for (const auto& r : ads().requests())
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  // Ends the consent step as the start-up event would, by a form-free path.
  void consentDone() { UmpManager::isUpdateComplete = true; }

  engine::ads::OfflineSettings settings;
  GameDebug* debug = nullptr;
  AdmobManager* manager = nullptr;
  UmpManager* ump = nullptr;

 private:
  engine::ads::OfflineAdNetwork* offline_ = nullptr;
};

}  // namespace ad_test
