// The settings panel of the title scene, and the start-up sequence it drives.
//
// Start-up (each time the title scene starts): the version string, the
// privacy link lines built once from PrivacyLinks, the loading cover up, the
// birthday store read. The birthday is due when nothing is stored or it was
// entered more than 30 days ago (DataBirthday::isDue): then the birthday
// panel shows and the cover goes at once; when the player confirms it
// (OnBirthdaySelectComplete) the tracking pre-prompt shows, and 0.5 s after
// its OK the event OnIOSATTRequestOKPress starts the consent step. When the
// birthday is not due the cover stays 0.75 s and the same event follows.
// The Web build never shows the birthday panel and raises nothing.
//
// As a panel: the three language buttons (DataLanguage::switchTo), the
// birthday panel again, the consent form again (through the ad layer), the
// privacy page, the delete-data information page of the running OS (they only
// inform: nothing deletes the save or the preferences) and the version. At
// most one of the panel, the privacy page and the delete-data pages is up.
//
// All delays are timed calls in scaled time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/ui/Text.hpp"

class UISetting : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UISetting)

 public:
  engine::Ref<engine::GameObject> uiSetting;     // the panel of the phone builds
  engine::Ref<engine::GameObject> uiSettingWeb;  // the panel of the Web build
  engine::Ref<engine::GameObject> uiBirthday;    // the birthday panel (with UIBirthday)
  engine::Ref<engine::GameObject> uiLoading;     // the cover while start-up decides
  engine::Ref<engine::GameObject> uiPrivacy;
  engine::Ref<engine::GameObject> uiDeleteDatasAndroid;
  engine::Ref<engine::GameObject> uiDeleteDatasiOS;
  engine::Ref<engine::GameObject> uiIOSATTRequest;  // the tracking pre-prompt with its OK
  engine::Ref<engine::Text> textVersion;
  engine::Ref<engine::Text> textLink;  // the template of one link line (inactive)
  engine::Ref<engine::GameObject> contentPrivacyLinks;
  std::vector<std::string> privacyLinks;
  std::vector<engine::Ref<engine::Text>> listTextLink;

  static constexpr float initCompleteDelay = 0.75f;
  static constexpr float attOkDelay = 0.5f;
  static constexpr float linkFixDelay = 1.0f;

  void ButtonShowSetting();
  void ButtonCloseSetting();
  void ButtonEN();
  void ButtonCN();
  void ButtonCNTW();
  void ButtonShowUIBirthday();
  void ButtonUserConsentPolicy();
  void ButtonUIPrivacy();
  void ButtonRemoveDatas();
  void ButtonBaceFromRemoveDatas();
  void ButtonOKiOSATTRequest();

  void setListTextLink();
  void _InitComplete();
  void _ButtonOKiOSATTRequest();
  void OnBirthdaySelectComplete(engine::Object* sender, engine::EventArgs& e);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  static void declare(engine::TypeBuilder<UISetting>& t);

 private:
  void buildLinks();
};
