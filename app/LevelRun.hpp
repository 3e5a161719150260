// Starting the game straight in one level (--level N), recording the
// player's input there (--record FILE) or playing a recording back
// (--replay FILE), and telling how the level ended.
//
// The game starts as always (the first scene with its singletons, then the
// title scene, which loads the progress); as soon as the title scene has its
// progress record, the run selects level N and loads its scene directly (0 is
// the assembly board, 1 to 12 the platform levels). Recording and playing
// back start from a fresh progress record in a folder of their own, with
// every level up to N unlocked, so both see the same game.
//
// The outcome is read off the level's own panels: the completion panel
// shown means complete (stars and score as the progress record stored them),
// the failure panel means failed. A replay whose input has run out without
// either is unfinished once `graceFrames` more frames have passed.
//
// Without --level (level -1) the run records or replays the whole game from
// its first scene: the title, the level pages, any level, with no jump and
// no panel watched; a replay of it is finished `graceFrames` frames after its
// input has run out, and tells the scene it ended in. An explicit --data-dir
// keeps its progress for either kind of run (a fresh folder gives a fresh
// record), so a script can chain runs and read the save afterwards.
#pragma once

#include <memory>
#include <string>

#include "app/GameLoop.hpp"
#include "app/InputReplay.hpp"
#include "engine/core/Object.hpp"

class uiLevelComplete;
class uiLevelFailed;

namespace app {

// A folder of its own for a recording's or a replay's progress, removed
// again when the run is over.
class ScratchFolder {
 public:
  ScratchFolder() = default;
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // Makes a new empty folder under the system's temporary folder.
  bool make(std::string& error);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class LevelRun : public RunDriver {
 public:
  enum class Outcome { None, Complete, Failed, Unfinished, Finished };

  // The run the options ask for (--level, --record or --replay), with
  // the options adjusted to it: a replay's seed, screen size and touch mode,
  // and for both a scratch data folder. Null with `error` when the replay
  // cannot be read or does not match the level asked for.
  static std::unique_ptr<LevelRun> fromOptions(Options& options, ScratchFolder& scratch, std::string& error);

  // Whether the content of the current world has level N: 0 is the board's
  // scene, 1 to GameData::levelMax the platform levels whose template is
  // there ("marvokLevels/Level<N+1>" in any template format).
  static bool levelExists(int level);
  // The highest N from 0 up to which every level exists (-1: not even the board).
  static int lastLevel();

  // `fresh`: replace the loaded progress by a fresh record (recording and replays).
  LevelRun(int level, bool fresh);
  ~LevelRun() override;

  // Plays `replay` back from the first frame.
  void playBack(Replay replay);
  // Records into `path` from the first frame (the file is opened in begin).
  void recordTo(const std::string& path, const ReplayHeader& header);
  // The recording says each frame's number on standard output (--frame-beacon).
  void sayFrames(bool on) { sayFrames_ = on; }

  int graceFrames = 600;
  // A replay goes on for this many frames after its result (the panel's
  // jingle rings out into a sound render); the result is the same.
  int lingerFrames = 0;

  // RunDriver
  void begin(engine::World& world) override;
  bool over() const override;
  bool fixedSteps() const override { return player_ != nullptr || recorder_ != nullptr; }
  // Reports the outcome once, closes the recording and lets go of the world.
  int finish() override;

  Outcome outcome() const { return outcome_; }
  int stars() const { return stars_; }
  int score() const { return score_; }
  // "level N complete stars S score X", "level N failed" or "level N unfinished";
  // for a run of the whole game "replay finished in SCENE".
  std::string resultLine() const;

 private:
  void endOfFrame();
  // Removes every hook of the run (its own, the player's, the recorder's).
  void detach();
  void enterLevel();
  void watch();

  int level_;
  bool fresh_;
  engine::World* world_ = nullptr;
  int hook_ = 0;
  bool entered_ = false;
  int framesAfterInput_ = 0;
  int framesAfterResult_ = 0;
  Outcome outcome_ = Outcome::None;
  bool reported_ = false;
  int stars_ = 0, score_ = 0;
  std::string endScene_;
  engine::Ref<uiLevelComplete> complete_;
  engine::Ref<uiLevelFailed> failed_;
  bool searched_ = false;
  uint64_t searchedStructure_ = 0;  // the world's structure when the screens were last looked for
  std::unique_ptr<ReplayPlayer> player_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::string recordPath_;
  bool sayFrames_ = false;
  ReplayHeader recordHeader_;
};

}  // namespace app
