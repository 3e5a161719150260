/*
 * Builds the settings of the offline ad network by laying sources over one another, so the order
 * of the steps in load is the order of precedence. The file is read member by member, while the
 * environment, the overrides and two choice members of the file go through apply, which knows
 * settings by their command-line names. Overrides sit in a list owned by the current world;
 * setOverride tries a pair on a throwaway object before keeping it, so load can replay the list
 * without looking at the results.
 */
#include "engine/ads/OfflineSettings.hpp"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"

namespace engine::ads {

namespace {
using json = nlohmann::json;

constexpr const char* kFile = "settings/offline-ad-network.json";

// What the run's command line set, kept by the world it configured.
struct Overrides : WorldService {
  explicit Overrides(World&) {}
  // Pairs stay in the order they were set and a name may occur twice; load replays them in that
  // order, so the last one wins.
  std::vector<std::pair<std::string, std::string>> list;
};
// Looked up anew on each call, so the list follows whichever world is current at that moment.
std::vector<std::pair<std::string, std::string>>& overrides() { return World::current().service<Overrides>().list; }

// Matches the exact lower-case words only: "Yes" returns false and leaves `out` as it was.
bool parseYesNo(const std::string& v, bool& out) {
  if (v == "yes" || v == "on" || v == "true" || v == "1") return out = true, true;
  if (v == "no" || v == "off" || v == "false" || v == "0") return out = false, true;
  return false;
}

// The whole text must be the number: "1.5" gives 1.5, but "1.5s" stops at the "s" and is refused
// with `out` unchanged.
bool parseSeconds(const std::string& v, float& out) {
  // With an empty text strtod would leave `end` on the terminator and return 0, which the test
  // below would accept.
  if (v.empty()) return false;
  char* end = nullptr;
  double d = std::strtod(v.c_str(), &end);
  // The range is written as a negated "inside" test because "nan" fails both comparisons and is
  // refused that way.
  if (!end || *end != '\0' || !(d >= 0 && d <= 60)) return false;
  out = static_cast<float>(d);
  return true;
}

// Reads one member of the file into `slot` when it has the right type.
template <typename T, typename Check>
void member(const json& j, const char* name, T& slot, const std::string& where, Check valid) {
  auto it = j.find(name);
  if (it == j.end()) return;
  try {
    // get throws when the type does not fit; the range failure below throws too, so both end in
    // the one warning.
    T v = it->template get<T>();
    if (!valid(v)) throw std::invalid_argument("out of range");
    // Written only after the check, so in the catch block `slot` still holds the earlier value
    // that the warning prints.
    slot = v;
  } catch (const std::exception&) {
    Log::warning("OfflineAdNetwork: " + where + ": '" + name + "' has a bad value (" + it->dump() +
                 "); keeping " + json(slot).dump());
  }
}

// Fills `c` step by step and may fail at the rating with the texts already set, so the caller must
// drop `c` on false.
bool readCreative(const json& j, HouseCreative& c, std::string& why) {
  if (!j.is_object()) return why = "not an object", false;
  // contains has to come first: operator[] on a const json object must not be given a missing key.
  for (const char* key : {"id", "headline", "body", "icon", "picture", "url"})
    if (!j.contains(key) || !j[key].is_string()) return why = std::string("no text '") + key + "'", false;
  c.id = j["id"].get<std::string>();
  c.headline = j["headline"].get<std::string>();
  c.body = j["body"].get<std::string>();
  c.icon = j["icon"].get<std::string>();
  c.picture = j["picture"].get<std::string>();
  c.url = j["url"].get<std::string>();
  // The rating is optional; without it the creative keeps the default G.
  if (j.contains("rating")) {
    if (!j["rating"].is_string() || !parseRating(j["rating"].get<std::string>(), c.rating))
      return why = "rating is none of G, PG, T, MA", false;
  }
  return true;
}
}  // namespace

// The names here must match the branches of apply. load takes the environment variables from the
// rows and apply takes `values` for its messages, so a new setting needs both a row and a branch.
const std::vector<OfflineSettings::Override>& OfflineSettings::overrideTable() {
  static const std::vector<Override> table{
      {"ad-fill", "GRENDIVAR_AD_FILL", "yes|no"},
      {"ad-error", "GRENDIVAR_AD_ERROR", "no-fill|network|internal|invalid-request"},
      {"ad-latency", "GRENDIVAR_AD_LATENCY", "SECONDS"},
      {"consent-region", "GRENDIVAR_CONSENT_REGION", "eea|elsewhere"},
      {"consent-form", "GRENDIVAR_CONSENT_FORM", "yes|no"},
      {"consent-update", "GRENDIVAR_CONSENT_UPDATE", "ok|error"},
  };
  return table;
}

// The single place where a named setting becomes a field; the file, the environment and the
// command line share its checks and its messages.
bool OfflineSettings::apply(const std::string& name, const std::string& value, std::string& error) {
  bool ok = false;
  if (name == "ad-fill") {
    ok = parseYesNo(value, fill);
  } else if (name == "ad-error") {
    ok = parseErrorKind(value, loadError);
  } else if (name == "ad-latency") {
    ok = parseSeconds(value, loadLatencySeconds);
  } else if (name == "consent-region") {
    if (value == "eea") inEea = true, ok = true;
    else if (value == "elsewhere") inEea = false, ok = true;
  } else if (name == "consent-form") {
    ok = parseYesNo(value, consentFormAvailable);
  } else if (name == "consent-update") {
    if (value == "ok") consentUpdateFails = false, ok = true;
    else if (value == "error") consentUpdateFails = true, ok = true;
  } else {
    // Returns at once, since the message code below finds its text through a row of the table and
    // an unknown name has none.
    error = "no ad network setting '" + name + "'";
    return false;
  }
  if (!ok) {
    // For example ad-fill with "maybe" gives "--ad-fill needs yes|no, not 'maybe'".
    for (const Override& o : overrideTable())
      if (name == o.name) error = "--" + name + " needs " + o.values + ", not '" + value + "'";
    // Replaces the message from the table, whose "SECONDS" does not tell the range that
    // parseSeconds accepts.
    if (name == "ad-latency") error = "--ad-latency needs seconds from 0 to 60, not '" + value + "'";
  }
  return ok;
}

// Members are taken one by one, so a bad one does not stop the others. Names that are not looked
// up here are ignored without a message.
bool OfflineSettings::readJson(const json& j, OfflineSettings& s, const std::string& where) {
  if (!j.is_object()) {
    Log::error("OfflineAdNetwork: " + where + " is not a JSON object; using the built-in settings");
    return false;
  }
  // The file may go up to an hour, while apply stops at 60: a loadLatencySeconds of 120 is taken
  // from the file but refused as --ad-latency.
  auto seconds = [](float v) { return v >= 0 && v <= 3600; };
  auto any = [](const auto&) { return true; };
  // Zero passes too, so an impression may pay nothing.
  auto positive = [](int64_t v) { return v >= 0; };
  member(j, "initializationSeconds", s.initializationSeconds, where, seconds);
  member(j, "loadLatencySeconds", s.loadLatencySeconds, where, seconds);
  member(j, "fill", s.fill, where, any);
  member(j, "expirySeconds", s.expirySeconds, where, [](float v) { return v > 0; });
  member(j, "currencyCode", s.currencyCode, where, [](const std::string& v) { return v.size() == 3; });
  member(j, "bannerValueMicros", s.bannerValueMicros, where, positive);
  member(j, "interstitialValueMicros", s.interstitialValueMicros, where, positive);
  // A list in the file replaces the built-in platforms as a whole; one element that is not a text
  // makes the conversion throw and keeps the old list.
  member(j, "consentPlatforms", s.consentPlatforms, where, any);
  member(j, "consentFormAvailable", s.consentFormAvailable, where, any);
  member(j, "consentUpdateFails", s.consentUpdateFails, where, any);
  member(j, "consentLatencySeconds", s.consentLatencySeconds, where, seconds);
  member(j, "deviceHashedId", s.deviceHashedId, where, any);
  // Members whose text names a choice go through the same parser as the overrides.
  for (const auto& [key, name] : {std::pair{"loadError", "ad-error"}, std::pair{"consentRegion", "consent-region"}}) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    std::string error;
    // is_string is tested first because get would throw on another type, and nothing here catches
    // it.
    if (!it->is_string() || !s.apply(name, it->get<std::string>(), error))
      Log::warning("OfflineAdNetwork: " + where + ": '" + key + "' has a bad value (" + it->dump() + ")");
  }
  if (auto it = j.find("creatives"); it != j.end()) {
    if (!it->is_array()) {
      Log::warning("OfflineAdNetwork: " + where + ": 'creatives' is not a list; keeping the built-in ones");
    } else {
      // Collected apart and moved over at the end, so the file's list replaces the earlier one. If
      // it is empty or all its entries are left out, no creatives remain.
      std::vector<HouseCreative> list;
      for (size_t i = 0; i < it->size(); ++i) {
        HouseCreative c;
        std::string why;
        if (readCreative((*it)[i], c, why))
          list.push_back(std::move(c));
        else
          Log::warning("OfflineAdNetwork: " + where + ": creative " + std::to_string(i) + " left out: " + why);
      }
      s.creatives = std::move(list);
    }
  }
  return true;
}

OfflineSettings OfflineSettings::load() {
  OfflineSettings s;
  if (std::string path = Resources::findFile(kFile); path.empty()) {
    Log::warning(std::string("OfflineAdNetwork: no ") + kFile + "; using the built-in settings");
  } else {
    std::string text;
    if (!Resources::readFile(path, text)) {
      Log::error("OfflineAdNetwork: cannot read " + path + "; using the built-in settings");
    } else {
      // With exceptions switched off, bad JSON comes back as a discarded value, which is tested
      // next.
      json j = json::parse(text, nullptr, false);
      if (j.is_discarded())
        Log::error("OfflineAdNetwork: " + path + " is not valid JSON; using the built-in settings");
      else
        readJson(j, s, path);
    }
  }
  for (const Override& o : overrideTable()) {
    const char* v = std::getenv(o.environment);
    // An empty variable counts as unset, so it leaves the file's value alone.
    if (!v || !*v) continue;
    std::string error;
    if (!s.apply(o.name, v, error)) Log::warning(std::string("OfflineAdNetwork: ") + o.environment + " ignored: " + error);
  }
  // Applied last: with GRENDIVAR_AD_FILL=no and --ad-fill yes, `fill` ends as true.
  for (const auto& [name, value] : overrides()) {
    std::string error;
    s.apply(name, value, error);  // checked when it was set
  }
  return s;
}

bool OfflineSettings::setOverride(const std::string& name, const std::string& value, std::string& error) {
  // Takes the trial write and is then dropped, so a refused value never reaches the list.
  OfflineSettings probe;
  if (!probe.apply(name, value, error)) return false;
  // Takes effect at the next load; settings that were loaded before do not change.
  overrides().emplace_back(name, value);
  return true;
}

void OfflineSettings::clearOverrides() { overrides().clear(); }

}  // namespace engine::ads
