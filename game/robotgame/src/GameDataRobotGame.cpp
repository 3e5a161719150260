/*
 * Keeps a saved progress record in shape and updates it when a level is completed; the lists must
 * be brought up to size first, because a completion never grows them.
 */
#include "game/robotgame/src/GameDataRobotGame.hpp"

#include <climits>
#include <cstdint>

void GameDataRobotGame::UpdateNewProperty(int levelMax) {
  const size_t wanted = levelMax < 0 ? 2 : static_cast<size_t>(levelMax) + 2;
  if (listScoreLevel.size() < wanted) listScoreLevel.resize(wanted, 0);
  if (listStartLevel.size() < wanted) listStartLevel.resize(wanted, 0);
}

int GameDataRobotGame::GetTotalScore() const {
  int64_t sum = 0;
  // Summed in 64 bits, so large entries cannot overflow before the clamp.
  for (int v : listScoreLevel) sum += v;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

void GameDataRobotGame::SetLevelComplete(int level, float score, std::optional<int> stars, int unlockCap) {
  // Replaying a lower level unlocks nothing: with levelUnlock 5, only level 5 moves it, to 6.
  if (level == levelUnlock && levelUnlock < unlockCap) levelUnlock += 1;
  if (level < 0) return;
  const auto i = static_cast<size_t>(level);
  if (i < listScoreLevel.size() && score >= static_cast<float>(listScoreLevel[i]))
    listScoreLevel[i] = static_cast<int>(score);
  if (stars && i < listStartLevel.size() && *stars > listStartLevel[i]) listStartLevel[i] = *stars;
}
