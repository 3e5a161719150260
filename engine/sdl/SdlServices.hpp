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

// Whether this is a browser page: false on a desktop, and for the browser
// build run as a command under node, where SDL's browser parts (languages,
// game pads) would call for a page that is not there.
bool inBrowserPage();

// SDL's answers, for tests and diagnostics.
std::string prefPath();
std::string basePath();
std::vector<std::string> preferredLocales();

}  // namespace engine::sdl
