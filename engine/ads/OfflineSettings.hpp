// How the offline ad network behaves: how long it takes, whether it fills,
// how it fails, where the device is for the consent service, and the house
// ads it serves. A player, a test and a replay each choose it:
//
//   1. built-in defaults (below),
//   2. the content file "settings/offline-ad-network.json",
//   3. the environment (GRENDIVAR_AD_FILL, ... see overrideTable()),
//   4. the command line (--ad-fill no, ... the game passes them to setOverride;
//      they belong to the world it configures).
//
// A later source wins. A bad value in the file or the environment is one log
// line and leaves the earlier value; the command line refuses it outright.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ads/AdTypes.hpp"

namespace engine::ads {

// One house ad: the game's own creatives, advertising its own levels.
struct HouseCreative {
  std::string id;        // "level7"
  std::string headline;  // key of its headline in the string table "AdNetwork"
  std::string body;      // key of its line under the headline
  std::string icon;      // sprite of the banner
  std::string picture;   // sprite of the full-screen ad
  std::string url;       // opened on a click (web addresses only)
  MaxAdContentRating rating = MaxAdContentRating::G;
};

struct OfflineSettings {
  // --- the ads -----------------------------------------------------------
  float initializationSeconds = 0.5f;  // until the initialisation callback
  float loadLatencySeconds = 1.0f;     // until a load answers (real time)
  bool fill = true;                    // loads answer with an ad, else with loadError
  AdErrorCode loadError = AdErrorCode::NoFill;
  float expirySeconds = 3600;          // a loaded interstitial can be shown this long
  std::string currencyCode = "EUR";
  int64_t bannerValueMicros = 1200;        // paid per banner impression
  int64_t interstitialValueMicros = 45000; // paid per interstitial impression
  std::vector<HouseCreative> creatives;    // none: every load is a no-fill

  // --- the consent service ---------------------------------------------------
  // The operating systems the consent service runs on; elsewhere its update
  // fails with an error that says so (desktop systems have no consent service).
  std::vector<std::string> consentPlatforms{"Android", "iOS"};
  bool inEea = true;                  // the simulated geography
  bool consentFormAvailable = true;   // a form exists for the game (never for a minor)
  bool consentUpdateFails = false;    // the update answers with a network error
  float consentLatencySeconds = 0.3f;
  // The simulated device's hashed id; a debug geography applies only when
  // the request lists it as a test device.
  std::string deviceHashedId = "6D3A0F5C7B2E4D19A8C1F0E2B3D4C5A6";

  // The settings with every source applied (file, environment, overrides).
  static OfflineSettings load();
  // Lays the members of a settings object over `into`; one log line per bad
  // member, which keeps its earlier value. False when `j` is no object.
  static bool readJson(const nlohmann::json& j, OfflineSettings& into, const std::string& where);
  // One override by its command-line name ("ad-fill", "consent-region", ...).
  // False with `error` for an unknown name or a bad value.
  bool apply(const std::string& name, const std::string& value, std::string& error);

  // Overrides the game's command line set for every later load in this world.
  static bool setOverride(const std::string& name, const std::string& value, std::string& error);
  static void clearOverrides();

  struct Override {
    const char* name;         // "ad-fill": the option is --ad-fill
    const char* environment;  // "GRENDIVAR_AD_FILL"
    const char* values;       // "yes|no"
  };
  static const std::vector<Override>& overrideTable();
};

}  // namespace engine::ads
