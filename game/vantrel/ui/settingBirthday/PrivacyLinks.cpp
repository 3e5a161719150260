/*
 * Builds the policy URLs by joining fixed schemes and paths with hosts read from a JSON settings
 * file. urls() loads the file and hands its text to urlsFrom(), which checks each host with
 * isPlainHost() before using it; markup() turns a finished URL into a rich-text link.
 */
#include "game/vantrel/ui/settingBirthday/PrivacyLinks.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Asset.hpp"
#include "engine/core/Log.hpp"

const std::vector<PrivacyLinks::Page>& PrivacyLinks::pages() {
  static const std::vector<Page> list = {
      {"adNetworkPrivacy", "https", "/privacy/"},
      {"adNetworkPartnerSites", "https", "/technologies/partner-sites/"},
      {"appPlatformPrivacy", "https", "/support/privacy/"},
      {"appPlatformCrashTerms", "https", "/terms/crash-reporting/"},
      {"engineLegal", "https", "/legal/"},
      {"enginePrivacy", "https", "/legal/privacy-policy/"},
      {"ownAppPrivacy", "http", "/app-privacy-policy.html"},
  };
  return list;
}

bool PrivacyLinks::isPlainHost(const std::string& host) {
  if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return false;
  for (char c : host) {
    // Explicit ASCII ranges keep the test independent of the locale. Characters such as ':', '/'
    // and '@' fail, so a host cannot bring its own port, path or user part: "a.b:80" is refused at
    // the colon.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The URL is inserted unescaped, so it must hold no quotes or angle brackets; those built by
// urlsFrom() hold none.
std::string PrivacyLinks::markup(const std::string& url) { return "<link=\"" + url + "\">" + url + "</link>"; }

std::vector<std::string> PrivacyLinks::urlsFrom(const std::string& text, const std::string& source) {
  std::vector<std::string> out;
  // With exceptions turned off, malformed text yields a discarded value, which the next test
  // catches before any lookup.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("hosts") || !j["hosts"].is_object()) {
    engine::Log::error("PrivacyLinks: " + source + " has no \"hosts\" object; the privacy page shows no links");
    return out;
  }
  const nlohmann::json& hosts = j["hosts"];
  for (const Page& p : pages()) {
    const auto it = hosts.find(p.kind);
    // A missing or non-string entry becomes an empty host, which isPlainHost() refuses, so both
    // cases share one log line.
    const std::string host = it != hosts.end() && it->is_string() ? it->get<std::string>() : std::string();
    if (!isPlainHost(host)) {
      engine::Log::error(std::string("PrivacyLinks: ") + source + ": the host of '" + p.kind +
                         "' is missing or not a plain host name; that link is left out");
      // A skipped page leaves no gap, so positions in the result need not match those in pages().
      continue;
    }
    out.push_back(std::string(p.scheme) + "://" + host + p.path);
  }
  return out;
}

std::vector<std::string> PrivacyLinks::urls() {
  const engine::TextAsset* file = engine::TextAsset::load(settingsPath);
  if (!file) {
    engine::Log::error(std::string("PrivacyLinks: no ") + settingsPath + " in the content; the privacy page shows no links");
    return {};
  }
  return urlsFrom(file->text(), settingsPath);
}
