/*
 * Keeps the preferences as one JSON object in memory, in state belonging to the current world, and
 * rewrites the whole file on each change. Reads and changes go through loaded(), which reads the
 * file on first use and again when the persistent data path has changed. A failed write keeps the
 * new values in memory and sets unsaved, so save() or the next change tries to write them again.
 */
#include "engine/platform/PlayerPrefs.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/AtomicFile.hpp"

namespace engine {

namespace {
using json = nlohmann::json;

struct PrefsState : WorldService {
  explicit PrefsState(World&) {}
  bool loaded = false;
  std::string file;         // where the values were read from
  json values = json::object();
  bool unsaved = false;     // a write failed; save() tries again
};
PrefsState& state() { return World::current().service<PrefsState>(); }

// Only strings and whole numbers that fit an int are preferences.
bool isValidStore(const json& j) {
  if (!j.is_object()) return false;
  for (const auto& [key, value] : j.items()) {
    (void)key;
    if (value.is_string()) continue;
    if (value.is_number_integer()) {
      long long v = value.get<long long>();
      if (v >= INT_MIN && v <= INT_MAX) continue;
    }
    return false;
  }
  return true;
}

void load(PrefsState& s, const std::string& file) {
  // Marked loaded before anything can fail, so a broken file is handled once instead of on every
  // access.
  s.loaded = true;
  s.file = file;
  s.values = json::object();
  s.unsaved = false;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return;  // no file yet: empty store
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::error("PlayerPrefs: cannot read " + file + ": " + std::strerror(errno) + "; starting with empty preferences");
    return;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  // With exceptions off, a parse error gives a discarded value, which is tested before the content
  // is checked.
  json j = json::parse(ss.str(), nullptr, false);
  if (!j.is_discarded() && isValidStore(j)) {
    s.values = std::move(j);
    return;
  }
  // An open file generally cannot be renamed on Windows, so the stream is closed first.
  in.close();
  std::string aside = moveAside(file, ".corrupt");
  if (aside.empty())
    Log::warning("PlayerPrefs: " + file + " is not a preference file and cannot be moved aside; starting with empty preferences");
  else
    Log::warning("PlayerPrefs: " + file + " is not a preference file; moved it to " + aside +
                 " and starting with empty preferences");
}

PrefsState& loaded() {
  PrefsState& s = state();
  std::string file = PlayerPrefs::filePath();
  if (!s.loaded || s.file != file) load(s, file);
  return s;
}

bool write(PrefsState& s) {
  std::string error;
  // Strings may hold invalid UTF-8, on which dump() would throw by default; replace writes a
  // substitute character instead.
  if (writeFileAtomically(s.file, s.values.dump(2, ' ', false, json::error_handler_t::replace) + "\n", &error)) {
    s.unsaved = false;
    return true;
  }
  // Only the first failure in a row is logged; a success clears the flag and the next failure is
  // logged again.
  if (!s.unsaved) Log::error("PlayerPrefs: cannot save the preferences: " + error);
  s.unsaved = true;
  return false;
}
}  // namespace

std::string PlayerPrefs::filePath() { return Application::persistentDataPath() + "/prefs.json"; }

std::string PlayerPrefs::getString(const std::string& key, const std::string& fallback) {
  PrefsState& s = loaded();
  auto it = s.values.find(key);
  return it != s.values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int PlayerPrefs::getInt(const std::string& key, int fallback) {
  PrefsState& s = loaded();
  auto it = s.values.find(key);
  return it != s.values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

void PlayerPrefs::setString(const std::string& key, const std::string& value) {
  PrefsState& s = loaded();
  s.values[key] = value;
  write(s);
}

void PlayerPrefs::setInt(const std::string& key, int value) {
  PrefsState& s = loaded();
  s.values[key] = value;
  write(s);
}

bool PlayerPrefs::hasKey(const std::string& key) { return loaded().values.contains(key); }

void PlayerPrefs::deleteKey(const std::string& key) {
  PrefsState& s = loaded();
  // erase returns how many entries went, so an absent key causes no write.
  if (s.values.erase(key) > 0) write(s);
}

void PlayerPrefs::deleteAll() {
  PrefsState& s = loaded();
  s.values = json::object();
  write(s);
}

bool PlayerPrefs::save() {
  PrefsState& s = loaded();
  // With nothing pending the file is left alone and the call succeeds.
  return s.unsaved ? write(s) : true;
}

void PlayerPrefs::reset() { state() = PrefsState(World::current()); }

}  // namespace engine
