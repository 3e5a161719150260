// Lays the level icons out for the screen's shape. On a wide screen (the
// canvas at least `wideAspect` times as wide as it is high: 2:1, 19.5:9,
// 16:9) each page is the row of four its content gives. On a narrower one
// (4:3, square) the row would not leave room for the arrows, so each page is
// a square of two by two, a little larger, in the middle of the screen.
// Pages stay where the pages' manager slides them (a page every 2000 units).
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class uiSelectLevelLayout : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiSelectLevelLayout)

 public:
  float wideAspect = 1.55f;
  int perPage = 4;
  float pageWidth = 2000;
  engine::Vector2 squareSpacing{380, 350};  // between the centres of a square's icons
  float squareY = -10;                      // the square's centre
  float squareScale = 1.2f;

  bool isSquare() const { return square_; }
  // Places the icons for the current canvas (also done by itself when its shape changes).
  void apply();

  void Start() override;
  void LateUpdate() override;
  static void declare(engine::TypeBuilder<uiSelectLevelLayout>& t);

 private:
  bool wantsSquare() const;

  std::vector<engine::Ref<engine::GameObject>> icons_;
  std::vector<engine::Vector2> rowPlaces_;  // the content's own places
  bool square_ = false;
  bool applied_ = false;
};
