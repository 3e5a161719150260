/*
 * Tells the program where its folders are, which platform and language it runs under and whether
 * it has focus, and opens web addresses. The settings live in one AppState service of the current
 * World, which the setters fill and the getters consult on each call. Folder, platform and
 * language lookups share one order: a value set in code wins, then a GRENDIVAR_ environment
 * variable, then what the backend, the system or the build provides. Results are not cached, so a
 * later change of a setting shows at the next call.
 */
#include "engine/platform/Application.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Url.hpp"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

namespace {
// An empty string, optional or function here means "not set", and the lookup goes on to its next
// source. warnedBadPlatformEnv and failedFolder are there to keep repeated calls from repeating
// the same log line.
struct AppState : WorldService {
  explicit AppState(World&) {}
  std::string persistentOverride;
  std::string dataOverride;
  std::optional<RuntimePlatform> platformOverride;
  std::optional<SystemLanguage> languageOverride;
  Application::PathProvider prefPath;
  Application::LocalesProvider locales;
  Application::UrlOpener opener;
  bool warnedBadPlatformEnv = false;
  bool focused = true;
  std::string failedFolder;  // the data folder already reported missing
};
AppState& state() { return World::current().service<AppState>(); }

// A variable that is set but empty reads the same as one that is not set.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Stops at one character so that the root folder "/" survives; "/a//" becomes "/a".
std::string withoutTrailingSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// mkdir -p; false when the folder is not there afterwards.
bool makeFolders(const std::string& path) {
  if (path.empty()) return false;
  struct stat existing {};
  // An existing folder is accepted before mkdir is tried on its parents, where a read-only file
  // system may report something other than EEXIST.
  if (::stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return true;
  // Starts at 1 so that a leading slash does not yield an empty name. "/a/b" makes "/a" at i = 2
  // and "/a/b" at i = 4.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      std::string part = path.substr(0, i);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  // mkdir reports EEXIST for a plain file too, so the end result is checked to be a folder.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string builtInPrefPath() {
  std::string base = env("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG convention asks. With HOME=/home/me the result
  // is /home/me/.local/share/Grendivar.
  if (base.empty() || base[0] != '/') {
    std::string home = env("HOME");
    if (home.empty()) home = "/tmp";
    base = home + "/.local/share";
  }
  return base + "/Grendivar";
}

// The iPhone test has to come before the plain __APPLE__ one, because both systems define
// __APPLE__. A target that matches none of the tests counts as Linux.
RuntimePlatform compiledPlatform() {
#if defined(__EMSCRIPTEN__)
  return RuntimePlatform::Web;
#elif defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return RuntimePlatform::IOS;
#elif defined(__APPLE__)
  return RuntimePlatform::MacOS;
#elif defined(_WIN32)
  return RuntimePlatform::Windows;
#else
  return RuntimePlatform::Linux;
#endif
}

// In order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
const char* languageEnvNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

// A refused address is outside input: keep it on one log line.
std::string printable(const std::string& s) {
  std::string out;
  // The cast keeps bytes from 0x80 up from counting as negative, so UTF-8 text passes through
  // unchanged.
  for (char c : s) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  return out;
}
}  // namespace

const char* runtimePlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IOS: return "iOS";
    case RuntimePlatform::Linux: return "Linux";
    case RuntimePlatform::Windows: return "Windows";
    case RuntimePlatform::MacOS: return "macOS";
    case RuntimePlatform::Web: return "Web";
  }
  // Reached only with a value outside the enum.
  return "Linux";
}

// Compares in lower case with the names from runtimePlatformName, so "macos" and "MACOS" both
// match. When nothing matches, out is left untouched.
bool parseRuntimePlatform(const std::string& text, RuntimePlatform& out) {
  std::string t;
  for (char c : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (RuntimePlatform p : {RuntimePlatform::Android, RuntimePlatform::IOS, RuntimePlatform::Linux,
                            RuntimePlatform::Windows, RuntimePlatform::MacOS, RuntimePlatform::Web}) {
    std::string name;
    for (const char* c = runtimePlatformName(p); *c; ++c)
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    if (t == name) {
      out = p;
      return true;
    }
  }
  return false;
}

std::string Application::persistentDataPath() {
  AppState& s = state();
  std::string path = s.persistentOverride;
  if (path.empty()) path = env("GRENDIVAR_DATA_DIR");
  if (path.empty() && s.prefPath) path = s.prefPath();
  if (path.empty()) path = builtInPrefPath();
  path = withoutTrailingSlash(path);
  // The folder is created if needed on each call, and its path is returned even when that fails,
  // so callers must still expect their file operations to fail. A failure is logged again only
  // after a different folder has failed.
  if (!makeFolders(path) && path != s.failedFolder) {
    s.failedFolder = path;
    Log::error("Application: cannot create the data folder '" + path + "'");
  }
  return path;
}

void Application::setPersistentDataPath(std::string folder) { state().persistentOverride = std::move(folder); }

std::string Application::dataPath() {
  std::string path = state().dataOverride;
  if (path.empty()) path = env("GRENDIVAR_APP_DATA_DIR");
  if (path.empty()) {
    char buf[4096];
    // getcwd fails when the path does not fit the buffer or the folder is gone; "." still names
    // the current folder then. Unlike the persistent folder, this one is not created.
    path = ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
  }
  return withoutTrailingSlash(path);
}

void Application::setDataPath(std::string folder) { state().dataOverride = std::move(folder); }

RuntimePlatform Application::platform() {
  AppState& s = state();
  if (s.platformOverride) return *s.platformOverride;
  std::string fromEnv = env("GRENDIVAR_PLATFORM");
  if (!fromEnv.empty()) {
    RuntimePlatform p;
    if (parseRuntimePlatform(fromEnv, p)) return p;
    // The variable is read on each call, so without this flag a bad value would fill the log.
    if (!s.warnedBadPlatformEnv) {
      s.warnedBadPlatformEnv = true;
      Log::warning("Application: GRENDIVAR_PLATFORM='" + fromEnv +
                   "' is not one of Android, iOS, Linux, Windows, macOS, Web; ignored");
    }
  }
  return compiledPlatform();
}

void Application::setPlatform(std::optional<RuntimePlatform> pretend) { state().platformOverride = pretend; }

std::vector<std::string> Application::preferredLocales() {
  AppState& s = state();
  if (s.locales) {
    std::vector<std::string> fromBackend = s.locales();
    // A non-empty list from the backend replaces the environment variables entirely; an empty one
    // falls through to them.
    if (!fromBackend.empty()) return fromBackend;
  }
  std::vector<std::string> out;
  // LANGUAGE is a priority list ("zh_TW:zh_CN:en"), honoured like gettext does.
  for (const std::string& part : split(env("LANGUAGE"), ':'))
    if (!part.empty()) out.push_back(part);
  // Only the first variable that is set counts, after the LANGUAGE entries. LANGUAGE="de:fr" with
  // LANG="en_US.UTF-8" gives de, fr, en_US.UTF-8.
  for (const char* name : languageEnvNames) {
    std::string v = env(name);
    if (!v.empty()) {
      out.push_back(v);
      break;
    }
  }
  return out;
}

SystemLanguage Application::systemLanguage() {
  AppState& s = state();
  if (s.languageOverride) return *s.languageOverride;
  SystemLanguage pinned;
  if (parseSystemLanguage(env("GRENDIVAR_SYSTEM_LANGUAGE"), pinned)) return pinned;
  for (const std::string& locale : preferredLocales()) {
    SystemLanguage l = systemLanguageFromLocale(locale);
    // Locales that map to no known language are passed over, so a less preferred but known one can
    // still decide.
    if (l != SystemLanguage::Unknown) return l;
  }
  return SystemLanguage::English;
}

// Passing no value ends the override, and the environment and locales decide again.
void Application::setSystemLanguage(std::optional<SystemLanguage> language) { state().languageOverride = language; }

bool Application::isFocused() { return state().focused; }

void Application::setFocused(bool focused) { state().focused = focused; }

bool Application::openURL(const std::string& url) {
  std::string why;
  // Checked before the opener is looked at, so the opener receives only addresses that isWebUrl
  // accepted.
  if (!isWebUrl(url, &why)) {
    Log::warning("Application.openURL: refused '" + printable(url) + "': " + why);
    return false;
  }
  AppState& s = state();
  if (!s.opener) {
    Log::warning("Application.openURL: no way to open '" + url + "' in this build");
    return false;
  }
  if (!s.opener(url)) {
    Log::warning("Application.openURL: the system could not open '" + url + "'");
    return false;
  }
  Log::info("Application.openURL: " + url);
  // True means that the opener reported success, not that a page has loaded.
  return true;
}

// Passing an empty function removes the provider, and persistentDataPath falls back to the
// built-in folder.
void Application::setPrefPathProvider(PathProvider provider) { state().prefPath = std::move(provider); }
void Application::setPreferredLocalesProvider(LocalesProvider provider) { state().locales = std::move(provider); }
void Application::setUrlOpener(UrlOpener opener) { state().opener = std::move(opener); }

}  // namespace engine
