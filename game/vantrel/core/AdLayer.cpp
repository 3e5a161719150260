/*
 * Forwards each ad operation to an entry of one shared table, which install swaps as a whole.
 * Empty entries are tested for first, since calling an empty std::function throws.
 */
#include "game/vantrel/core/AdLayer.hpp"

#include <utility>

namespace {
AdLayerOps& table() {
  // Built on first use, so it is ready even for a call made during static initialisation.
  static AdLayerOps ops;
  return ops;
}

void call(const std::function<void()>& op) {
  if (op) op();
}
}  // namespace

AdLayerOps AdLayer::install(AdLayerOps ops) { return std::exchange(table(), std::move(ops)); }
const AdLayerOps& AdLayer::installed() { return table(); }

void AdLayer::InitAdmob() { call(table().InitAdmob); }
void AdLayer::InitFullBanner() { call(table().InitFullBanner); }
bool AdLayer::isFullBannerLoaded() { return table().isFullBannerLoaded && table().isFullBannerLoaded(); }
void AdLayer::ShowFullBanner() { call(table().ShowFullBanner); }
void AdLayer::InitUmpManager() { call(table().InitUmpManager); }
void AdLayer::RestAndInitUmpManagerShowToast() { call(table().RestAndInitUmpManagerShowToast); }
void AdLayer::OpenAdInspector() { call(table().OpenAdInspector); }
