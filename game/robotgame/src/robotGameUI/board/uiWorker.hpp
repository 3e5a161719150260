// The little worker who walks back and forth along the bottom of the
// assembly board, purely for show: he walks for a while (1.5, 2.5 or 3.5
// seconds), stands still for 2 seconds, walks on, and turns round at either
// end of his stretch.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/schedule/Behaviour.hpp"

class uiWorker : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiWorker)

 public:
  static constexpr float kRestTime = 2;

  // Walking speed in layout units per second; the sign is the direction.
  // Drawn anew at start.
  float speed = 100;
  engine::Ref<engine::GameObject> worker;    // the figure that moves
  engine::Ref<engine::GameObject> imgStand;  // shown while resting
  engine::Ref<engine::GameObject> imgWalk;   // shown while walking
  engine::Ref<engine::RectTransform> transStart;  // 放在左侧 开始位置: the left turning point
  engine::Ref<engine::RectTransform> transEnd;    // 放在右侧 结束位置: the right turning point
  float timeForRest = 3;                     // 人物多久休息一次: seconds of walking before a rest
  float _jsTimeRest = 0;                     // time into the current walk and rest

  void Start() override;
  void Update() override;
  // Faces the figure the way it walks.
  void turn();
  static void declare(engine::TypeBuilder<uiWorker>& t);

 private:
  void drawRestTime();
  static void show(const engine::Ref<engine::GameObject>& o, bool on);
};
