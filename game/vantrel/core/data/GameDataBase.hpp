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

  // The stored record, or null when there is none. Only "no such file" is a
  // first start. A file that can be read but is not a save is moved aside
  // ("<path>.corrupt-<time>") with a log line, so that the fresh progress
  // written next never destroys it. A file that cannot be opened or read
  // (permission, I/O), or a bad one that cannot be moved aside, is left as
  // it is and becomes `untouchable`: no save of this run writes over it.
  // Temporary files that killed saves left beside it are removed first.
  static std::unique_ptr<GameDataRobotGame> LoadData(const std::string& _gameName);

  // Replaces the save file with `_gameData` (through a temporary file, so a
  // crash leaves the old file or the new one, never half of one) and logs
  // the outcome; a failure leaves the record in memory and the game goes
  // on. True when the file now holds the record.
  static bool SaveData(const std::string& _gameName, const GameDataRobotGame& _gameData);

  // A save file that could not be read and is kept as it was found ("" when
  // none): the player's progress may be in it, so nothing overwrites it.
  static std::string untouchable;

  static void reset();
};
