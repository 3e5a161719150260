// The seven policy links of the privacy page, in display order. Paths and
// schemes are the game's; the hosts are deployment settings, read from the
// content file "settings/PrivacyLinks" (one host per page kind):
//   {"hosts": {"adNetworkPrivacy": "...", "adNetworkPartnerSites": "...",
//              "appPlatformPrivacy": "...", "appPlatformCrashTerms": "...",
//              "engineLegal": "...", "enginePrivacy": "...", "ownAppPrivacy": "..."}}
// A missing file, a missing host or a host that is not a plain host name
// (letters, digits, dots and hyphens only: nothing that could turn the link
// into another address) drops that link with one log line.
#pragma once

#include <string>
#include <vector>

class PrivacyLinks {
 public:
  struct Page {
    const char* kind;    // the key in the settings file
    const char* scheme;  // "https", or "http" for the game's own page
    const char* path;
  };
  static const std::vector<Page>& pages();

  // The URLs of the pages whose host is set and sound, in display order.
  static std::vector<std::string> urls();
  // The same from the settings file's text (tests); `source` names it in logs.
  static std::vector<std::string> urlsFrom(const std::string& json, const std::string& source);
  static bool isPlainHost(const std::string& host);
  // The rich-text line of one link: the URL is its id and its visible text.
  static std::string markup(const std::string& url);

  static constexpr const char* settingsPath = "settings/PrivacyLinks";
};
