// The SDL halves of the platform services: SDL's pref path for the
// persistent data folder, SDL's base path for the program's folder, SDL's
// preferred locales for the system language, and SDL_OpenURL (which starts
// the desktop's opener directly, with no shell) for web links. Installed
// once by whoever starts SDL (the app, SDL tests).
#pragma once

#include <string>
#include <vector>

namespace engine::sdl {

void installPlatformServices();

// SDL's answers, for tests and diagnostics.
std::string prefPath();
std::string basePath();
std::vector<std::string> preferredLocales();

}  // namespace engine::sdl
