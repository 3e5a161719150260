/*
 * Calls the services' own reset functions one after another; the pinned clock has none, so passing
 * nullopt to setNow makes now() read the OS clock again.
 */
#include "engine/platform/PlatformServices.hpp"

#include "engine/platform/Application.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/platform/NetworkInterfaces.hpp"
#include "engine/platform/PlayerPrefs.hpp"

namespace engine {

void resetPlatformServices() {
  Application::reset();
  PlayerPrefs::reset();
  Localization::reset();
  Culture::reset();
  DateTime::setNow(std::nullopt);
  NetworkInterfaces::reset();
}

}  // namespace engine
