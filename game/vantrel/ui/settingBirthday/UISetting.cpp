/*
 * Switches the title scene's settings objects on and off and carries start-up through to
 * OnIOSATTRequestOKPress. Start fills the version and link texts, sets the opening visibility and
 * takes one of two paths: a due birthday waits for OnBirthdaySelectComplete, otherwise a timed
 * call goes on to _InitComplete. On the phone builds both paths end in the same event, raised from
 * _ButtonOKiOSATTRequest or from _InitComplete. The button handlers keep no state of their own:
 * what is open is read from the active flags of the objects.
 */
#include "game/vantrel/ui/settingBirthday/UISetting.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DateTime.hpp"
#include "game/vantrel/ad/AdmobManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"
#include "game/vantrel/ui/settingBirthday/DataLanguage.hpp"
#include "game/vantrel/ui/settingBirthday/PrivacyLinks.hpp"

GRENDIVAR_DEFINE_COMPONENT(UISetting, engine::Behaviour)

void UISetting::declare(engine::TypeBuilder<UISetting>& t) {
  GRENDIVAR_FIELDS(t, uiSetting, uiSettingWeb, uiBirthday, uiLoading, uiPrivacy, uiDeleteDatasAndroid, uiDeleteDatasiOS,
                   uiIOSATTRequest, textVersion, textLink, contentPrivacyLinks, privacyLinks, listTextLink);
  // setListTextLink, _InitComplete and _ButtonOKiOSATTRequest are also the strings given to Invoke
  // below, so a rename has to change both places.
  t.method("ButtonShowSetting", &UISetting::ButtonShowSetting)
      .method("ButtonCloseSetting", &UISetting::ButtonCloseSetting)
      .method("ButtonEN", &UISetting::ButtonEN)
      .method("ButtonCN", &UISetting::ButtonCN)
      .method("ButtonCNTW", &UISetting::ButtonCNTW)
      .method("ButtonShowUIBirthday", &UISetting::ButtonShowUIBirthday)
      .method("ButtonUserConsentPolicy", &UISetting::ButtonUserConsentPolicy)
      .method("ButtonUIPrivacy", &UISetting::ButtonUIPrivacy)
      .method("ButtonRemoveDatas", &UISetting::ButtonRemoveDatas)
      .method("ButtonBaceFromRemoveDatas", &UISetting::ButtonBaceFromRemoveDatas)
      .method("ButtonOKiOSATTRequest", &UISetting::ButtonOKiOSATTRequest)
      .method("setListTextLink", &UISetting::setListTextLink)
      .method("_InitComplete", &UISetting::_InitComplete)
      .method("_ButtonOKiOSATTRequest", &UISetting::_ButtonOKiOSATTRequest);
}

namespace {
// A reference that is not set is skipped without a log line, so a scene may leave out pages it
// does not use.
void show(engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->setActive(on);
}
// Reads the object's own flag, not that of its parents; an unset reference counts as hidden.
bool shown(const engine::Ref<engine::GameObject>& go) {
  const engine::GameObject* g = go.get();
  return g && g->activeSelf();
}
void toOrigin(engine::Ref<engine::GameObject>& go) {
  if (engine::GameObject* g = go.get()) g->transform().setLocalPosition({0, 0, 0});
}
}  // namespace

// Added on enable and removed on disable, so a disabled panel does not answer the event and
// enabling again does not subscribe twice.
void UISetting::OnEnable() { GameEvent::OnBirthdaySelectComplete.add(this, &UISetting::OnBirthdaySelectComplete); }
void UISetting::OnDisable() { GameEvent::OnBirthdaySelectComplete.remove(this, &UISetting::OnBirthdaySelectComplete); }

void UISetting::Start() {
  if (engine::Text* v = textVersion.get()) v->setText(GameData::version);
  buildLinks();
  Invoke("setListTextLink", linkFixDelay);

  show(uiLoading, true);
  show(uiDeleteDatasAndroid, false);
  show(uiDeleteDatasiOS, false);
  show(uiIOSATTRequest, false);
  // The store has to be read before isDue below judges the stored date.
  DataBirthday::load();
  show(uiSettingWeb, false);
  show(uiSetting, false);
  toOrigin(uiSetting);
  toOrigin(uiBirthday);

  // On the Web build a due birthday shows no panel: the cover just goes at once, and _InitComplete
  // is not scheduled. On a phone build the chain then waits for the player.
  const bool due = DataBirthday::isDue(engine::DateTime::now());
  show(uiBirthday, due && !GameData::isWeb());
  if (due) {
    show(uiLoading, false);
  } else {
    Invoke("_InitComplete", initCompleteDelay);
  }
}

// Makes one copy of the template line per address. Without a template or container it returns
// early and listTextLink stays empty, so the later setListTextLink has nothing to do.
void UISetting::buildLinks() {
  privacyLinks = PrivacyLinks::urls();
  engine::Text* line = textLink.get();
  engine::GameObject* content = contentPrivacyLinks.get();
  if (!line || !content) {
    engine::Log::error("UISetting: no link line template or no link container; the privacy page stays empty");
    return;
  }
  for (const std::string& url : privacyLinks) {
    engine::GameObject* copy = engine::Instantiate(line->gameObject(), &content->transform());
    copy->transform().setLocalPosition({0, 0, 0});
    // The template is inactive, so each copy is switched on explicitly.
    copy->setActive(true);
    // The template is the object that carries textLink, so its copy has a Text as well and the
    // pointer is used unchecked.
    engine::Text* text = copy->getComponent<engine::Text>();
    text->setText(PrivacyLinks::markup(url));
    listTextLink.push_back(text);
  }
}

// Runs linkFixDelay after Start and flattens each line to z 0, keeping the x and y it has by then.
// Lines that are gone are skipped.
void UISetting::setListTextLink() {
  for (engine::Ref<engine::Text>& t : listTextLink) {
    engine::Text* text = t.get();
    if (!text) continue;
    if (auto* rect = text->gameObject().getComponent<engine::RectTransform>()) {
      engine::Vector3 p = rect->anchoredPosition3D();
      rect->setAnchoredPosition3D({p.x, p.y, 0});
    }
  }
}

void UISetting::_InitComplete() {
  show(uiLoading, false);
  // The cover is taken down before this check, so the Web build loses it too and only the event is
  // held back.
  if (GameData::isWeb()) return;
  GameEvent::OnIOSATTRequestOKPress.raise(this);
}

// Does not tell start-up from a later visit: a birthday confirmed after ButtonShowUIBirthday
// brings up the pre-prompt, and then the event, once more.
void UISetting::OnBirthdaySelectComplete(engine::Object*, engine::EventArgs&) { show(uiIOSATTRequest, true); }

void UISetting::ButtonOKiOSATTRequest() {
  show(uiIOSATTRequest, false);
  Invoke("_ButtonOKiOSATTRequest", attOkDelay);
}

void UISetting::_ButtonOKiOSATTRequest() { GameEvent::OnIOSATTRequestOKPress.raise(this); }

void UISetting::ButtonShowSetting() {
  if (GameData::isWeb())
    show(uiSettingWeb, true);
  else
    show(uiSetting, true);
}

// Hides both panels, so it needs no check of which build opened one.
void UISetting::ButtonCloseSetting() {
  show(uiSetting, false);
  show(uiSettingWeb, false);
}

void UISetting::ButtonEN() { DataLanguage::switchTo("0"); }
void UISetting::ButtonCN() { DataLanguage::switchTo("1"); }
void UISetting::ButtonCNTW() { DataLanguage::switchTo("2"); }

void UISetting::ButtonShowUIBirthday() {
  show(uiSetting, false);
  show(uiBirthday, true);
}

void UISetting::ButtonUserConsentPolicy() {
  AdmobManager::RestAndInitUmpManagerShowToast();
  show(uiSetting, false);
}

// One handler both opens and closes the page, going by whether it is showing now. Opening also
// hides the delete-data pages, which keeps a single page up.
void UISetting::ButtonUIPrivacy() {
  if (shown(uiPrivacy)) {
    show(uiPrivacy, false);
    show(uiSetting, true);
  } else {
    show(uiPrivacy, true);
    show(uiSetting, false);
    show(uiDeleteDatasAndroid, false);
    show(uiDeleteDatasiOS, false);
  }
}

// Every platform other than Android gets the iOS page.
void UISetting::ButtonRemoveDatas() {
  show(uiSetting, false);
  if (engine::Application::platform() == engine::RuntimePlatform::Android)
    show(uiDeleteDatasAndroid, true);
  else
    show(uiDeleteDatasiOS, true);
}

void UISetting::ButtonBaceFromRemoveDatas() {
  show(uiDeleteDatasAndroid, false);
  show(uiDeleteDatasiOS, false);
  show(uiSetting, true);
}
