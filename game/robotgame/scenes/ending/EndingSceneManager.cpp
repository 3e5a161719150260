/*
 * Plays the ending as a function of one clock. Start() hides the lines and buttons, remembers each
 * graphic's opacity and writes the totals; Update() then advances `time`, and refresh() works out
 * from it what shows. The static ButtonNextLevel() is separate from this and needs no ending scene
 * to be open: it decides whether the next button leads here.
 */
#include "game/robotgame/scenes/ending/EndingSceneManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/robotgame/src/GameDataRobotGame.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(EndingSceneManager, engine::Behaviour)

void EndingSceneManager::declare(engine::TypeBuilder<EndingSceneManager>& t) {
  GRENDIVAR_FIELDS(t, lines, firstLine, lineDelay, fadeTime, buttons, textTotalScore, textStars, fireworks,
                   fireworkPeriod, time);
  t.staticMethod("ButtonNextLevel", &EndingSceneManager::ButtonNextLevel);
}

void EndingSceneManager::ButtonNextLevel() {
  GameManager* gm = GameManager::instance.get();
  const bool last = GameData::levelCurrent >= GameData::levelMax;
  // With levelMax at 12, level 11 goes on as usual and level 12 opens the ending. Coming from the
  // assembly scene, or without a GameManager, the usual path is taken whatever the level.
  if (!gm || !last || gm->lastLoadSceneName == "AssembleRobotScene") {
    GameManager::ButtonNextLevel();
    return;
  }
  engine::Log::info("EndingSceneManager: the last level is done; the ending");
  gm->LoadScene("Ending");
}

float EndingSceneManager::burstScale(float phase) {
  const float p = std::clamp(phase / 0.7f, 0.0f, 1.0f);
  // Phase 0.35 gives p = 0.5 and a scale of 0.2 + 0.9 * 0.75 = 0.875; from phase 0.7 on it stays
  // at 1.1.
  return 0.2f + 0.9f * (1 - (1 - p) * (1 - p));  // fast at first, then settling
}

float EndingSceneManager::burstAlpha(float phase) {
  if (phase >= 0.7f) return 0;
  const float p = phase / 0.7f;
  // Full opacity for the first half of the growth, then a straight fade: phase 0.525 gives p =
  // 0.75 and opacity 0.5.
  return p < 0.5f ? 1.0f : 1.0f - (p - 0.5f) / 0.5f;
}

void EndingSceneManager::Start() {
  GameData::pause = false;
  time = 0;
  faded_.clear();
  for (auto& ref : lines) {
    std::vector<Faded> graphics;
    if (engine::GameObject* line = ref.get()) {
      for (engine::Graphic* g : line->getComponentsInChildren<engine::Graphic>(true)) graphics.push_back({g, g->color.a});
      line->setActive(false);
    }
    // An empty entry is added even for a missing line, because show() uses the same index for
    // lines and faded_.
    faded_.push_back(std::move(graphics));
  }
  if (engine::GameObject* b = buttons.get()) b->setActive(false);

  const GameDataRobotGame* record = GameData::data.get();
  if (engine::Text* t = textTotalScore.get()) t->setText(std::to_string(record ? record->GetTotalScore() : 0));
  if (engine::Text* t = textStars.get()) {
    int won = 0;
    // Levels count from 1, so slot 0 is skipped. A level beyond the stored list adds nothing, and
    // a stored value counts as 0 to 3 stars.
    for (int level = 1; record && level <= GameData::levelMax; ++level)
      if (static_cast<size_t>(level) < record->listStartLevel.size())
        won += std::clamp(record->listStartLevel[static_cast<size_t>(level)], 0, 3);
    t->setText(std::to_string(won) + " / " + std::to_string(3 * GameData::levelMax));
  }
  refresh();
}

void EndingSceneManager::show(size_t index, float alpha) {
  engine::GameObject* line = lines[index].get();
  if (!line) return;
  if (!line->activeSelf()) line->setActive(true);
  for (Faded& f : faded_[index])
    if (engine::Graphic* g = f.graphic.get()) g->color.a = f.alpha * alpha;
}

void EndingSceneManager::Update() {
  time += engine::Time::deltaTime();
  refresh();
}

void EndingSceneManager::refresh() {
  for (size_t i = 0; i < lines.size(); ++i) {
    engine::GameObject* line = lines[i].get();
    const float since = time - lineTime(static_cast<int>(i));
    if (!line || since < 0) continue;
    show(i, fadeTime > 0 ? std::min(1.0f, since / fadeTime) : 1.0f);
  }
  if (engine::GameObject* b = buttons.get())
    if (!b->activeSelf() && time >= lineTime(static_cast<int>(lines.size()))) b->setActive(true);

  const float n = static_cast<float>(std::max<size_t>(1, fireworks.size()));
  for (size_t i = 0; i < fireworks.size(); ++i) {
    engine::RectTransform* burst = fireworks[i].get();
    if (!burst || fireworkPeriod <= 0) continue;
    // Three bursts start a third of a period apart. At half a period the last one has 0.5 + 0.67 =
    // 1.17, and dropping the whole part leaves phase 0.17.
    float phase = (time / fireworkPeriod) + static_cast<float>(i) / n;
    phase -= static_cast<float>(static_cast<int>(phase));
    const float s = burstScale(phase);
    burst->setLocalScale({s, s, 1});
    if (auto* g = burst->gameObject().getComponent<engine::Graphic>()) g->color.a = burstAlpha(phase);
  }
}
