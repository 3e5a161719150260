// The save store: one progress record in one file of the persistent data
// folder, "<folder>/<game name>.save" ("-temp.save" for a throw-away debug
// game), in the binary object stream format (NrbfReader/NrbfWriter).
#pragma once

#include <functional>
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
  // Temporary files that killed saves left beside it are removed first,
  // once the save in flight, if any, is over.
  static std::unique_ptr<GameDataRobotGame> LoadData(const std::string& _gameName);

  // Starts replacing the save file with a copy of `_gameData` (through a
  // temporary file, so a crash leaves the old file or the new one, never half
  // of one) on the save writer's thread, so the frame that saves does not
  // wait for the disk (engine/platform/AtomicFileWriter.hpp). A save asked
  // for while one is in flight waits for that one first: saves land in the
  // order they were asked for. The outcome is logged and `done` told whether
  // the file now holds the record, on the main thread, once the write is
  // over: at the next frame start, the next save or load, waitForSave(), or
  // when the world goes (the end of every run). A failure leaves the record
  // in memory and the game goes on.
  static void SaveData(const std::string& _gameName, const GameDataRobotGame& _gameData,
                       std::function<void(bool saved)> done);
  // The same, waiting for the write: true when the file now holds the record.
  static bool SaveData(const std::string& _gameName, const GameDataRobotGame& _gameData);
  // Waits for the save in flight, if any; its outcome is logged and handed
  // back before this returns. Every load waits so, and never reads an older file.
  static void waitForSave();

  // A save file that could not be read and is kept as it was found ("" when
  // none): the player's progress may be in it, so nothing overwrites it.
  static std::string untouchable;

  static void reset();
};
