// The ad layer's entry points until it is built: each logs once.
#include <set>
#include <string>

#include "engine/core/Log.hpp"
#include "game/vantrel/ad/AdmobManager.hpp"
#include "game/vantrel/ad/UmpManager.hpp"

namespace {
// The set lives as long as the program and is keyed by the operation's text, so a repeated call
// stays silent while a different operation still gets its own line.
void pending(const std::string& op) {
  static std::set<std::string> told;
  if (told.insert(op).second) engine::Log::info(op + ": the ad layer is not built; nothing done");
}
}  // namespace

// AdmobManager.cpp defines these same AdmobManager functions, so one program can link only one of
// the two files.
void AdmobManager::InitAdmob() { pending("AdmobManager.InitAdmob()"); }
void AdmobManager::InitFullBanner() { pending("AdmobManager.InitFullBanner()"); }
bool AdmobManager::isFullBannerLoaded() { return false; }
void AdmobManager::ShowFullBanner() { pending("AdmobManager.ShowFullBanner()"); }
void AdmobManager::InitUmpManager() { pending("AdmobManager.InitUmpManager()"); }
void AdmobManager::RestAndInitUmpManagerShowToast() { pending("AdmobManager.RestAndInitUmpManagerShowToast()"); }
void AdmobManager::OpenAdInspector() { pending("AdmobManager.OpenAdInspector()"); }
void UmpManager::Reset() { pending("UmpManager.Reset()"); }
