// The game's shared state: a handful of process-wide values that any
// component may read or write at any time, and the progress record. They
// keep their values across scene changes; a scene that needs a fresh value
// sets it when it starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FieldCodec.hpp"
#include "game/robotgame/src/GameDataRobotGame.hpp"

// Which build this is: the phone build, or the Web build without ads, consent
// and birthday steps.
enum class Platform : int32_t { SmartPhone = 0, Web = 1 };
GRENDIVAR_ENUM_NAMES(Platform, "SmartPhone", "Web")

enum class CharacterType : int32_t { Player = 0, Enemy = 1 };
GRENDIVAR_ENUM_NAMES(CharacterType, "Player", "Enemy")

class GameData {
 public:
  static std::string version;   // build label shown by the settings panel
  static int versionMirror;     // build counter kept beside the label
  static std::string gameName;  // base name of the save file
  // The game-wide pause: set while a scene or level changes, while a level
  // sets itself up, on death and on the completion panel; each moving
  // component tests it itself. Independent of the engine's time scale.
  static bool pause;
  // An interstitial is wanted at the next finished scene change; stays set
  // until one is actually shown.
  static bool isShowFullAD;
  static Platform platform;  // Web in a browser build, SmartPhone otherwise
  // The progress record: none until the title scene has started once.
  static std::unique_ptr<GameDataRobotGame> data;
  // The record holds progress that the last save could not write. It stays
  // the truth until a save succeeds: the title does not read the older file
  // over it, and every save writes the whole record again. Set when the
  // save's outcome comes back (see SaveData), so it tells the last save
  // that is over.
  static bool unsavedProgress;
  static int levelMax;  // the last platform level; progress lists hold levelMax + 2 entries
  static int hp;
  static int hpMax;
  static int starLevel;
  // The running score of the level being played: 9999 at its start, counted
  // down while unpaused, never below 0.
  static float scoreLevel;
  // The selected level: 0 is the assembly board, 1 to levelMax the platform levels.
  static int levelCurrent;
  static int specialCurrentID;
  static int bombCount;  // bombs held in the current platform level

  // Whether the game plays as the Web build: no ads, no consent step, no
  // birthday, the Web settings panel, landscape content turned in a tall
  // window. True in a browser build (`platform` is Web) and in a desktop run
  // told to behave as one (--platform Web, GRENDIVAR_PLATFORM=Web). Every
  // Web decision asks this, nothing else.
  static bool isWeb();

  // Loads the progress record from the save file, or creates and saves a
  // fresh one when there is none; either way the lists are padded. With
  // unsaved progress in memory the record is kept and the file not read.
  static void LoadData();
  // A fresh record (no gold, only the assembly board unlocked), padded and saved.
  static void createData();
  // Saves the record, unless the debug switch isDebug makes this a throw-away
  // game. The frame goes on while a worker thread writes a copy of it; the
  // outcome (the log line, unsavedProgress) comes back at a later frame start,
  // the next save or load, waitForSave(), or at the end of the run at the
  // latest (GameDataBase::SaveData).
  static void SaveData();
  // Waits for the save in flight, if any: afterwards its file is on disk and
  // its outcome logged and in unsavedProgress.
  static void waitForSave();
  static void restOnLevelStart();
  static void LevelCompleteSetBestScoreUnlockLevel_SaveData();

  // Every value back to its start-up value; the one place those are written
  // (engine/core/StaticReset.hpp runs it at start-up and for a fresh game).
  static void reset();
};
