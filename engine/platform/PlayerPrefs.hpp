// The preference store: strings and whole numbers by key, kept in one file
// ("prefs.json") in the persistent data folder.
//
// Every change is written at once, atomically: a temporary file is written,
// flushed and synced, renamed over the old one, and the folder is synced, so
// a crash leaves either the old or the new file, never half of one. A file
// that cannot be read as preferences is moved aside (prefs.json.corrupt-<time>)
// with a warning, and the store starts empty; nothing is lost for good.
//
// What was read belongs to the current world: a fresh world reads the file
// again, as a new process would.
#pragma once

#include <string>

namespace engine {

class PlayerPrefs {
 public:
  // A missing key (or a key holding the other kind) reads as `fallback`.
  static std::string getString(const std::string& key, const std::string& fallback = "");
  static int getInt(const std::string& key, int fallback = 0);
  static void setString(const std::string& key, const std::string& value);
  static void setInt(const std::string& key, int value);
  static bool hasKey(const std::string& key);
  static void deleteKey(const std::string& key);
  static void deleteAll();
  // Writes the store if a change could not be written before; true when the
  // file on disk matches what the game sees.
  static bool save();

  // The file, in the current persistent data folder.
  static std::string filePath();
  // Forgets what was read; the next call reads the file again, as a new
  // process would.
  static void reset();
};

}  // namespace engine
