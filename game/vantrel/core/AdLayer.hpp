// The ad layer as the spine sees it. The flow controller (the play action
// and the between-scenes interstitial step) and the debug panel call the ad
// manager's static operations, but the ad manager lives in the kit, which
// the spine cannot include; so the kit fills in this one table of
// operations (AdmobManager::adLayer()) and the spine calls through it.
// Until something is installed every operation does nothing and
// isFullBannerLoaded answers false.
#pragma once

#include <functional>

struct AdLayerOps {
  std::function<void()> InitAdmob;
  std::function<void()> InitFullBanner;
  std::function<bool()> isFullBannerLoaded;
  std::function<void()> ShowFullBanner;
  std::function<void()> InitUmpManager;
  std::function<void()> RestAndInitUmpManagerShowToast;
  std::function<void()> OpenAdInspector;
};

class AdLayer {
 public:
  // Replaces the table; returns the one it replaced (tests put it back).
  static AdLayerOps install(AdLayerOps ops);
  static const AdLayerOps& installed();

  static void InitAdmob();
  static void InitFullBanner();
  static bool isFullBannerLoaded();
  static void ShowFullBanner();
  static void InitUmpManager();
  static void RestAndInitUmpManagerShowToast();
  static void OpenAdInspector();
};
