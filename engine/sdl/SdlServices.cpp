#include "engine/sdl/SdlServices.hpp"

#include <SDL.h>

#include "engine/platform/Application.hpp"

namespace engine::sdl {

std::string prefPath() {
  // An empty organisation keeps the folder at <data home>/Grendivar.
  char* p = SDL_GetPrefPath("", "Grendivar");
  if (!p) return {};
  std::string out = p;
  SDL_free(p);
  return out;
}

std::string basePath() {
  char* p = SDL_GetBasePath();
  if (!p) return {};
  std::string out = p;
  SDL_free(p);
  return out;
}

std::vector<std::string> preferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return out;
  for (SDL_Locale* l = list; l->language; ++l) {
    std::string s = l->language;
    if (l->country) s += std::string("_") + l->country;
    out.push_back(s);
  }
  SDL_free(list);
  return out;
}

void installPlatformServices() {
  Application::setPrefPathProvider(&prefPath);
  Application::setProgramFolderProvider(&basePath);
  Application::setPreferredLocalesProvider(&preferredLocales);
  // Application::openURL has already refused everything but http and https.
  Application::setUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}

}  // namespace engine::sdl
