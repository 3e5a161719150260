// The player's progress: gold, the highest unlocked level, and per level
// index (0 = the assembly board, 1 to 12 = the platform levels) the best
// score and the best star count. Kept in memory as GameData::data and stored
// in the save file (GameDataBase).
#pragma once

#include <optional>
#include <vector>

class GameDataRobotGame {
 public:
  int gold = 0;
  int levelUnlock = 0;
  std::vector<int> listScoreLevel;
  std::vector<int> listStartLevel;

  // Brings a record from an older or shorter file up to the current shape:
  // both lists get zeros appended until they hold levelMax + 2 entries (the
  // board, the platform levels and one spare; the caller passes
  // GameData::levelMax). Existing entries stay; longer lists are not shortened.
  void UpdateNewProperty(int levelMax);

  // The sum of every best score, the assembly board's included (saturates
  // instead of overflowing on a doctored file).
  int GetTotalScore() const;

  // What completing `level` does to the record, for the level controller and
  // the assembly board alike: when `level` is the highest unlocked one the
  // next is unlocked, up to `unlockCap`; the whole part of `score` becomes the
  // best score when it is at least the stored one (equal replaces); `stars`,
  // when the level has stars, replace the stored count only when more.
  // An index outside the lists changes nothing but the unlock.
  void SetLevelComplete(int level, float score, std::optional<int> stars, int unlockCap);
};
