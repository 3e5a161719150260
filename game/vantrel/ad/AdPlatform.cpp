/*
 * Answers which platform the ads run on and reads the ad ids from a JSON settings file. The caller
 * passes in a Deployment that already holds usable values, and loadDeployment replaces just the
 * entries that are present and well formed. A missing file, broken JSON or a bad entry is logged
 * and leaves the values concerned as they were.
 */
#include "game/vantrel/ad/AdPlatform.hpp"

#include <nlohmann/json.hpp>

#include "engine/ads/AdTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Application.hpp"
#include "game/vantrel/core/data/GameData.hpp"

namespace {
constexpr const char* kFile = "settings/ads.json";

// A key that is absent is skipped without a log line; a present but malformed one gets a warning,
// and in both cases the slot keeps its value.
void unitId(const nlohmann::json& j, const char* key, std::string& slot, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // The string test has to come first, because get<std::string>() throws on a JSON value of
  // another type.
  if (it->is_string() && engine::ads::isWellFormedAdUnitId(it->get<std::string>())) {
    slot = it->get<std::string>();
    return;
  }
  engine::Log::warning("AdmobManager: " + where + ": '" + key + "' is not an ad unit id (" + it->dump() +
                       "); keeping " + slot);
}
}  // namespace

std::vector<std::string> AdPlatform::defaultTestDeviceIds() {
  return {"6D3A0F5C7B2E4D19A8C1F0E2B3D4C5A6", "0F1E2D3C4B5A69788796A5B4C3D2E1F0"};
}

// Either source is enough, so a game set to Web counts as Web even when the running platform says
// otherwise.
bool AdPlatform::onWeb() {
  return GameData::platform == Platform::Web || engine::Application::platform() == engine::RuntimePlatform::Web;
}

bool AdPlatform::onPhone() {
  engine::RuntimePlatform p = engine::Application::platform();
  return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IOS;
}

std::string AdPlatform::adUnit(const std::string& android, const std::string& ios) {
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android: return android;
    case engine::RuntimePlatform::IOS: return ios;
    default: return kUnexpectedPlatform;
  }
}

bool AdPlatform::isTestDeviceId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

void AdPlatform::loadDeployment(Deployment& d) {
  std::string path = engine::Resources::findFile(kFile);
  std::string text;
  if (path.empty() || !engine::Resources::readFile(path, text)) {
    engine::Log::warning(std::string("AdmobManager: no ") + kFile + "; using the placeholder ad unit ids");
    return;
  }
  // With exceptions switched off, a syntax error yields a discarded value, which is not an object
  // and so ends in the error branch below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    engine::Log::error("AdmobManager: " + path + " is not a JSON object; using the placeholder ad unit ids");
    return;
  }
  unitId(j, "bannerID_Android", d.bannerAndroid, path);
  unitId(j, "bannerID_IOS", d.bannerIOS, path);
  unitId(j, "fullBannerID_Android", d.fullBannerAndroid, path);
  unitId(j, "fullBannerID_IOS", d.fullBannerIOS, path);
  if (auto it = j.find("testDeviceIds"); it != j.end()) {
    // The list is taken whole or not at all: one bad id, or a count other than two, keeps both old
    // ids. The loop stops at the first bad entry.
    bool good = it->is_array() && it->size() == 2;
    for (size_t i = 0; good && i < it->size(); ++i)
      good = (*it)[i].is_string() && isTestDeviceId((*it)[i].get<std::string>());
    if (good)
      d.testDeviceIds = it->get<std::vector<std::string>>();
    else
      engine::Log::warning("AdmobManager: " + path +
                           ": 'testDeviceIds' must be two ids of 32 upper-case hexadecimal digits; keeping the old ones");
  }
}
