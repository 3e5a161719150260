// A claw on the assembly board: a UI element that carries one robot part and
// that the player drags with a finger or the mouse. It judges nothing: it
// reports its drags on GameEventRobotGame and moves when the board tells it
// to, either off sideways to fetch a new part and back (GoGetNewPart), or
// straight home (GoBack). Keys and the pad focus a claw that carries a part
// and send it with Enter or A.
//
// The claw's canvas must be one whose world positions are screen pixels
// (every canvas of the engine is), since a drag puts the claw's pivot under
// the pointer.
#pragma once

#include <string>

#include "engine/core/Asset.hpp"
#include "engine/core/Math.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIEvents.hpp"
#include "game/robotgame/src/assemble/AssembleRobotPart.hpp"
#include "game/vantrel/ui/focus/FocusGroup.hpp"
#include "game/vantrel/ui/safeArea/Align.hpp"

class Zhuazi : public engine::Behaviour,
               public engine::IPointerDownHandler,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler,
               public FocusSubmitHandler {
  GRENDIVAR_COMPONENT(Zhuazi)

 public:
  // How far the claw flies sideways to fetch, and the times of its moves.
  static constexpr float kFetchDistance = 350;
  static constexpr float kFetchTime = 0.35f;
  static constexpr float kWaitAtFetch = 0.5f;
  static constexpr float kBackTime = 0.3f;

  // The libname of the part on the claw whose drag started last; empty
  // when that claw carried none. One value shared by all claws.
  static std::string currentPartName;

  // Which screen edge the claw keeps clear of the safe-area inset.
  AlignX alignX = AlignX::None;
  // The part the claw carries (set by the board); a destroyed part counts
  // as none.
  engine::Ref<AssembleRobotPart> assembleRobotPart;
  // Home anchored position, recorded at start; every move home goes here.
  engine::Vector3 _posOrgRectTransform;

  // Optional look: the claw's picture shows `spriteClosed` while it holds a
  // part and `spriteOpen` while it is empty.
  engine::Ref<engine::Image> imageClaw;
  const engine::Sprite* spriteOpen = nullptr;
  const engine::Sprite* spriteClosed = nullptr;

  // Flies kFetchDistance sideways (rightward from a home anchored x below
  // 0, leftward otherwise) in kFetchTime, raises OnZhuaziGetNewPart on
  // arrival and starts home kWaitAtFetch later.
  void GoGetNewPart();
  // Moves home in kBackTime with a small overshoot.
  void GoBack();
  // The place GoGetNewPart flies to, from the home position.
  engine::Vector3 fetchTarget() const;
  bool carriesPart() const { return static_cast<bool>(assembleRobotPart); }

  void Start() override;
  void LateUpdate() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  // Enter or A on the focused claw: the board carries its part home (AssembleRobot::placeByKey).
  void OnFocusSubmit() override;

  static void declare(engine::TypeBuilder<Zhuazi>& t);
  static void reset() { currentPartName.clear(); }
};
