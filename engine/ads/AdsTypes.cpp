/*
 * Adds the two house ad views, the consent form and the ad inspector to the registry passed in.
 */
#include "engine/ads/AdsTypes.hpp"

#include "engine/ads/ConsentFormPanel.hpp"
#include "engine/ads/HouseAdViews.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

void registerAdsTypes(TypeRegistry& types) {
  types.add<ads::HouseBanner>();
  types.add<ads::HouseFullScreen>();
  types.add<ads::ConsentFormPanel>();
  types.add<ads::AdInspectorPanel>();
}

}  // namespace engine
