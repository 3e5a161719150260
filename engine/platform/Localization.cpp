/*
 * Loads the locale list and the string tables lazily into state held by the current world, and
 * answers text requests from them. Calls that need the locale list run initialize() first, which
 * reads it once, while a table is read on its first getString. A lookup tries the selected locale,
 * then English, then returns the key. Completion is a matter of frames only: loading is
 * synchronous, and isInitialized() turns true once the frame count has moved past the one where
 * initialisation began.
 */
#include "engine/platform/Localization.hpp"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {
using json = nlohmann::json;

// locale code -> key -> text
using Table = std::map<std::string, std::map<std::string, std::string>>;

// selected indexes locales and stays in range: the list is never empty once loaded, and
// selectLocale checks an index before it assigns. Entries in tables stay for the life of this
// state, since getString works on references into them.
struct LocalizationState : WorldService {
  explicit LocalizationState(World&) {}
  bool localesLoaded = false;
  std::vector<LocaleInfo> locales;
  int selected = 0;
  bool started = false;
  bool done = false;
  int startFrame = 0;
  std::map<std::string, Table> tables;
  std::set<std::string> warned;
  std::map<int, std::function<void()>> listeners;
  int nextListener = 1;
};
LocalizationState& state() { return World::current().service<LocalizationState>(); }

std::vector<LocaleInfo> defaultLocales() {
  return {{"en", "English"}, {"zh-Hans", "简体中文"}, {"zh-Hant", "繁體中文"}};
}

// True means only that the file was read; text that is not JSON leaves a discarded value in out,
// which callers catch with their is_object and is_array checks.
bool readJson(const std::string& relative, json& out, std::string& file) {
  file = Resources::findFile(relative);
  if (file.empty()) return false;
  std::string text;
  if (!Resources::readFile(file, text)) return false;
  out = json::parse(text, nullptr, false);
  return true;
}

void loadLocales(LocalizationState& s) {
  if (s.localesLoaded) return;
  // Set before reading, so a missing or bad file is not tried again.
  s.localesLoaded = true;
  s.locales = defaultLocales();
  json j;
  std::string file;
  if (!readJson("strings/locales.json", j, file)) return;
  // The file may be an object with a locales member or the bare array itself.
  const json* list = j.is_object() && j.contains("locales") ? &j["locales"] : &j;
  std::vector<LocaleInfo> read;
  if (list->is_array()) {
    for (const json& e : *list) {
      if (e.is_string() && !e.get<std::string>().empty()) {
        read.push_back({e.get<std::string>(), e.get<std::string>()});
      } else if (e.is_object() && e.contains("code") && e["code"].is_string() && !e["code"].get<std::string>().empty()) {
        std::string code = e["code"].get<std::string>();
        std::string name = e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : code;
        read.push_back({code, name});
      } else {
        // One bad entry rejects the whole list: skipping it would shift later positions, and the
        // selection is a position.
        read.clear();
        break;
      }
    }
  }
  if (read.empty()) {
    Log::warning("Localization: " + file + " does not list locales; using English, Simplified Chinese, Traditional Chinese");
    return;
  }
  s.locales = std::move(read);
}

const Table& table(LocalizationState& s, const std::string& name) {
  auto it = s.tables.find(name);
  if (it != s.tables.end()) return it->second;
  // The empty table is stored before the file is read, so a failed load is remembered and neither
  // read nor logged again.
  Table& t = s.tables[name];
  json j;
  std::string file;
  if (name.empty() || name.find('/') != std::string::npos || !readJson("strings/" + name + ".json", j, file)) {
    Log::warning("Localization: no string table '" + name + "'");
    return t;
  }
  if (!j.is_object()) {
    Log::error("Localization: " + file + ": a string table must be a JSON object of locales");
    return t;
  }
  for (const auto& [locale, entries] : j.items()) {
    if (!entries.is_object()) {
      Log::warning("Localization: " + file + ": '" + locale + "' is not an object of texts; skipped");
      continue;
    }
    auto& texts = t[locale];
    for (const auto& [key, value] : entries.items()) {
      if (value.is_string())
        texts[key] = value.get<std::string>();
      else
        Log::warning("Localization: " + file + ": " + locale + "." + key + " is not a text; skipped");
    }
  }
  return t;
}

const std::string* lookup(const Table& t, const std::string& locale, const std::string& key) {
  auto l = t.find(locale);
  if (l == t.end()) return nullptr;
  auto k = l->second.find(key);
  return k == l->second.end() ? nullptr : &k->second;
}

void warnOnce(LocalizationState& s, const std::string& id, const std::string& line) {
  if (s.warned.insert(id).second) Log::warning(line);
}

// Because the round works on a copy, a listener removed during it is still called, and one added
// then waits for the next change.
void notify(LocalizationState& s) {
  auto copy = s.listeners;  // a listener may remove itself
  for (auto& [id, fn] : copy) fn();
}
}  // namespace

void Localization::initialize() {
  LocalizationState& s = state();
  if (s.started) return;
  s.started = true;
  s.startFrame = World::current().time().frameCount;
  loadLocales(s);
}

bool Localization::isInitialized() {
  LocalizationState& s = state();
  if (s.done) return true;
  initialize();
  int frame = World::current().time().frameCount;
  if (frame < s.startFrame) s.startFrame = frame;  // a fresh world: count from its frames
  // With initialisation begun in frame 10, calls in frame 10 give false and a call in frame 11
  // gives true, which then sticks.
  if (frame > s.startFrame) s.done = true;
  return s.done;
}

WaitUntil Localization::waitForInitialization() {
  initialize();
  return WaitUntil([] { return Localization::isInitialized(); });
}

const std::vector<LocaleInfo>& Localization::availableLocales() {
  initialize();
  return state().locales;
}

int Localization::selectedLocaleIndex() {
  initialize();
  return state().selected;
}

const LocaleInfo& Localization::selectedLocale() {
  LocalizationState& s = state();
  initialize();
  return s.locales[static_cast<size_t>(s.selected)];
}

bool Localization::selectLocale(int index) {
  LocalizationState& s = state();
  initialize();
  if (index < 0 || index >= static_cast<int>(s.locales.size())) {
    Log::warning("Localization: there is no locale " + std::to_string(index) + " (there are " +
                 std::to_string(s.locales.size()) + ")");
    return false;
  }
  // Choosing the current locale again succeeds without calling the listeners.
  if (s.selected == index) return true;
  s.selected = index;
  notify(s);
  return true;
}

bool Localization::selectLocale(const std::string& code) {
  const auto& list = availableLocales();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].code == code) return selectLocale(static_cast<int>(i));
  Log::warning("Localization: there is no locale '" + code + "'");
  return false;
}

std::string Localization::getString(const std::string& tableName, const std::string& key) {
  LocalizationState& s = state();
  initialize();
  const Table& t = table(s, tableName);
  const std::string& locale = s.locales[static_cast<size_t>(s.selected)].code;
  if (const std::string* text = lookup(t, locale, key)) return *text;
  if (locale != "en") {
    if (const std::string* text = lookup(t, "en", key)) {
      // The id joins table, locale and key with newlines; the warning below uses the same id, so a
      // key is logged once per locale whichever fallback is used.
      warnOnce(s, tableName + "\n" + locale + "\n" + key,
               "Localization: no '" + key + "' in table '" + tableName + "' for " + locale + "; showing the English text");
      return *text;
    }
  }
  warnOnce(s, tableName + "\n" + locale + "\n" + key,
           "Localization: no '" + key + "' in table '" + tableName + "' for " + locale + "; showing the key");
  return key;
}

int Localization::addLocaleChangedListener(std::function<void()> listener) {
  LocalizationState& s = state();
  int id = s.nextListener++;
  s.listeners[id] = std::move(listener);
  return id;
}

void Localization::removeLocaleChangedListener(int id) { state().listeners.erase(id); }

// Also drops the listeners, and ids start from 1 again, so an id from before must not be used for
// removal.
void Localization::reset() { state() = LocalizationState(World::current()); }

}  // namespace engine
