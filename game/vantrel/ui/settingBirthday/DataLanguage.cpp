/*
 * Chooses the display language from the stored id or, failing that, the OS language, and selects
 * the matching locale. Start launches load() as a coroutine, which waits for the localization
 * before it reads anything. LanguageID is static, so the component instances and the language
 * buttons share it; switchTo() changes, stores and applies it in one go.
 */
#include "game/vantrel/ui/settingBirthday/DataLanguage.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/vantrel/core/GameManager.hpp"

GRENDIVAR_DEFINE_COMPONENT(DataLanguage, engine::Behaviour)

std::string DataLanguage::LanguageID;

namespace {
const engine::StaticReset resetDataLanguage(&DataLanguage::reset);
}  // namespace

namespace {
// The localization's initialisation operation, as the load's log lines name it.
const char* const initOperation = "Localization.waitForInitialization";
}  // namespace

void DataLanguage::declare(engine::TypeBuilder<DataLanguage>&) {}

void DataLanguage::Start() { StartCoroutine(load()); }

std::string DataLanguage::idForSystemLanguage(engine::SystemLanguage language) {
  switch (language) {
    case engine::SystemLanguage::ChineseSimplified: return "1";
    case engine::SystemLanguage::ChineseTraditional:
    case engine::SystemLanguage::Chinese: return "2";
    default: return "0";
  }
}

bool DataLanguage::isValidId(const std::string& id, int localeCount) {
  if (id != "0" && id != "1" && id != "2") return false;
  // The test above leaves a single digit, so subtracting '0' gives the locale index. With two
  // locales, "2" gives index 2 and is refused.
  return id[0] - '0' < localeCount;
}

engine::Routine DataLanguage::load() {
  engine::Log::info(std::string(initOperation) + " S1");
  // The locale count and selectLocale() below depend on the localization being ready, so they come
  // after this wait.
  co_await engine::Localization::waitForInitialization();
  engine::Log::info(std::string(initOperation) + " S2 初始化完成");
  LanguageID = engine::PlayerPrefs::getString(key);
  const engine::SystemLanguage system = engine::Application::systemLanguage();
  engine::Log::infof("设置语言LanguageID:", LanguageID, " 系统语言systemLanguage:", engine::systemLanguageName(system));
  const int count = static_cast<int>(engine::Localization::availableLocales().size());
  // An empty string counts as no choice made. The derived id goes into LanguageID but is not
  // saved, so the next load derives it afresh.
  if (LanguageID.empty()) {
    LanguageID = idForSystemLanguage(system);
    engine::Log::info("DataLanguage 没有设置语言 按系统语言显示 LanguageID:" + LanguageID);
  } else if (!isValidId(LanguageID, count)) {
    // Only the buttons write the key, and only "0" to "2"; anything else was
    // edited by hand or left by another build. It is not rewritten: the
    // player's next button press does that.
    const std::string stored = LanguageID;
    LanguageID = idForSystemLanguage(system);
    engine::Log::warning("DataLanguage 存储的语言无效 LanguageID:'" + stored + "' count:" + std::to_string(count) +
                         " 按系统语言显示 LanguageID:" + LanguageID);
  } else {
    engine::Log::infof("DataLanguage 已设置语言 按设置的语言显示 LanguageID:", LanguageID, " int.Parse:", LanguageID[0] - '0',
                       " count:", count);
  }
  engine::Localization::selectLocale(LanguageID[0] - '0');
}

void DataLanguage::save() { engine::PlayerPrefs::setString(key, LanguageID); }

// Expects "0", "1" or "2"; the id is not checked here. Saving comes before the return to the
// title, because the load there reads the stored key again and would otherwise bring back the old
// language.
void DataLanguage::switchTo(const std::string& id) {
  LanguageID = id;
  save();
  engine::Localization::selectLocale(id[0] - '0');
  GameManager::ButtonMain();
}
