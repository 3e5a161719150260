// The save store: one progress record in one file of the persistent data
// folder, "<folder>/<game name>.save" ("-temp.save" for a throw-away debug
// game), in the binary object stream format (NrbfReader/NrbfWriter).
#pragma once

#include <memory>
#include <string>

#include "game/robotgame/src/GameDataRobotGame.hpp"

class GameDataBase {
 public:
  // The full path of the last file used.
  static std::string path;

  // The library name the save file's class record names.
  static const char* const libraryName;

  // Builds the save path for `_gameName`, stores it in `path` and returns it.
  // Reads GameDebug's isDebug switch (a release game when there is no GameDebug).
  static std::string getpath(const std::string& _gameName);

  // The stored record, or null when there is none. A file that exists but
  // cannot be read as a save is moved aside ("<path>.corrupt-<time>") with a
  // log line, so that the fresh progress written next never destroys it.
  static std::unique_ptr<GameDataRobotGame> LoadData(const std::string& _gameName);

  // Replaces the save file with `_gameData` (through a temporary file, so a
  // crash leaves the old file or the new one, never half of one) and logs
  // the outcome; a failure leaves the record in memory and the game goes on.
  static void SaveData(const std::string& _gameName, const GameDataRobotGame& _gameData);

  static void reset();
};
