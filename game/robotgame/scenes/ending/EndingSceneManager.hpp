// The scene "Ending", shown once the last level is done: the robot home, the
// boss sitting dazed, fireworks, and a few lines that come up one after
// another ("The End", what became of the twelve places, thanks), the total
// score and the stars of all levels, then the buttons to the level pages and
// the title.
//
// The stage's completion panel reaches it through ButtonNextLevel, which
// after the last level opens the ending instead of the level pages.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"

class EndingSceneManager : public engine::Behaviour {
  GRENDIVAR_COMPONENT(EndingSceneManager)

 public:
  // Shown one after another, each fading in over `fadeTime`.
  std::vector<engine::Ref<engine::GameObject>> lines;
  float firstLine = 0.4f;  // seconds from the start to the first line
  float lineDelay = 0.7f;  // seconds between lines
  float fadeTime = 0.4f;
  engine::Ref<engine::GameObject> buttons;  // after the last line
  engine::Ref<engine::Text> textTotalScore;
  engine::Ref<engine::Text> textStars;  // "stars won / stars there are"
  // Bursts that grow and fade in turn, each `fireworkPeriod` long, spread
  // evenly over one period.
  std::vector<engine::Ref<engine::RectTransform>> fireworks;
  float fireworkPeriod = 1.8f;
  float time = 0;  // seconds since the scene started

  // When the `index`th line (0-based) starts to show; the buttons come as
  // one more line.
  float lineTime(int index) const { return firstLine + lineDelay * static_cast<float>(index); }
  // A burst's size (0.2 to 1.1) and opacity at `phase`, 0 to 1 over its
  // period: it grows and fades over the first 70 % and is out for the rest.
  static float burstScale(float phase);
  static float burstAlpha(float phase);
  // The stage completion panel's next button: the next level, or after the
  // last level the ending.
  static void ButtonNextLevel();

  void Start() override;
  void Update() override;

  static void declare(engine::TypeBuilder<EndingSceneManager>& t);

 private:
  // Lines, buttons and bursts as they are at `time`.
  void refresh();
  void show(size_t index, float alpha);
  // Each line's graphics with the opacity they were drawn with.
  struct Faded {
    engine::Ref<engine::Graphic> graphic;
    float alpha = 1;
  };
  std::vector<std::vector<Faded>> faded_;
};
