// The application as the OS sees it: where it may keep data, which OS it runs
// on, the user's language, and opening web links.
//
// Each answer has the same order of precedence: a value set by the program
// (command line, tests), then an environment variable, then the backend that
// engine/sdl installs, then a built-in answer that needs no SDL. The values
// set and the backends belong to the current world: whoever makes a world
// sets them (the app at start-up, a test's fixture).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SystemLanguage.hpp"

namespace engine {

enum class RuntimePlatform { Android, IOS, Linux, Windows, MacOS, Web };

// "Android", "iOS", "Linux", "Windows", "macOS", "Web".
const char* runtimePlatformName(RuntimePlatform p);
// Reads those names in any case; false for anything else.
bool parseRuntimePlatform(const std::string& text, RuntimePlatform& out);

class Application {
 public:
  // The folder for the save file and the preferences, without a trailing
  // slash, created on first use. Set by setPersistentDataPath, else
  // GRENDIVAR_DATA_DIR, else the backend's pref path (SDL's, which honours
  // XDG_DATA_HOME), else $XDG_DATA_HOME/Grendivar or ~/.local/share/Grendivar.
  static std::string persistentDataPath();
  static void setPersistentDataPath(std::string folder);  // "" goes back to the default

  // The application's own data folder (developer screenshots go below it).
  // Set by setDataPath, else GRENDIVAR_APP_DATA_DIR, else the working folder.
  static std::string dataPath();
  static void setDataPath(std::string folder);

  // The OS the game runs on, or the one it pretends to run on
  // (setPlatform, else GRENDIVAR_PLATFORM).
  static RuntimePlatform platform();
  static void setPlatform(std::optional<RuntimePlatform> pretend);

  // The user's preferred locales, most preferred first ("zh_CN", "en_US").
  // From the backend (SDL's preferred locales), else LANGUAGE, LC_ALL,
  // LC_MESSAGES and LANG.
  static std::vector<std::string> preferredLocales();
  // The first preferred locale that names a known language; English when
  // none does ("C.UTF-8" names none). setSystemLanguage pins it (replays,
  // tests), as does GRENDIVAR_SYSTEM_LANGUAGE with an enumeration name.
  static SystemLanguage systemLanguage();
  static void setSystemLanguage(std::optional<SystemLanguage> language);

  // Whether the game's window has the player's attention: false while
  // another window has the focus or the game's is minimised (the window
  // sets it; headless runs are always focused). The game pauses on it.
  static bool isFocused();
  static void setFocused(bool focused);

  // Hands an http or https URL to the OS (no shell involved) and returns true
  // when the OS took it. Anything else is refused with a log line.
  static bool openURL(const std::string& url);

  // --- backends (engine/sdl installs these; tests inject their own) ---------
  using PathProvider = std::function<std::string()>;
  using LocalesProvider = std::function<std::vector<std::string>()>;
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void setPrefPathProvider(PathProvider provider);
  static void setPreferredLocalesProvider(LocalesProvider provider);
  static void setUrlOpener(UrlOpener opener);
};

}  // namespace engine
