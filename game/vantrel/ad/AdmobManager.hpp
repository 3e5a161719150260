// The ad manager: the top banner and the interstitials between scenes, set
// up once the consent step has ended.
//
// Not built yet: the operations below are the ad layer's entry points, which
// the settings panel and the debug panel call. Until the ad layer lands each
// one logs once that it did nothing.
#pragma once

class AdmobManager {
 public:
  static void InitAdmob();
  static void InitFullBanner();
  static bool isFullBannerLoaded();
  static void ShowFullBanner();
  static void InitUmpManager();
  // The settings panel's consent button: forget the stored consent and ask
  // again, announcing the outcome in toasts.
  static void RestAndInitUmpManagerShowToast();
  static void OpenAdInspector();
};
