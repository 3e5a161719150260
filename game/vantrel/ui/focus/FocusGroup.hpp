// Plays a screen's buttons with the keyboard or a game pad. One group sits
// on each screen or panel that has buttons (the title, the level pages, the
// board, the stage's panels, the settings pages). The group opened last that
// is still open is the one that listens: a panel opened over a screen takes
// the keys, and when it closes the screen has them back, with the focus where
// it was.
//
//   the arrows, W A S D, the d-pad or the left stick  move the focus to the
//                                 nearest button that way (held: repeats)
//   Enter, space, the pad's A     press the focused button, as a click would
//   Escape, the pad's B           press the group's back button, if it has one
//
// A ring (the template "vantrel/FocusRing") is drawn around the focused
// button while the player uses keys or a pad, and hidden for a pointer
// player (InputKindShow::current). The first key after a pointer only shows
// the ring where the focus is, it does not move or press.
//
// The buttons that can take the focus are the active Buttons under the
// group, and components that implement FocusSubmitHandler (a claw of the
// board), that the pointer could reach at their centre: a button hidden
// behind a panel, scrolled off or slid off screen is passed over. A button
// that is not interactable (a locked level) still takes the focus; pressing
// it does what a click on it does. At the edge of a scroll list the focus
// scrolls the list, as the wheel would, and moves on once the next entry shows.
#pragma once

#include <vector>

#include "engine/core/InterfaceCache.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

// A focusable thing that is not a button: the group calls it on Enter / A.
class FocusSubmitHandler {
 public:
  virtual ~FocusSubmitHandler() = default;
  virtual void OnFocusSubmit() = 0;
};

class FocusGroup : public engine::Behaviour {
  GRENDIVAR_COMPONENT(FocusGroup)

 public:
  engine::Ref<engine::GameObject> firstFocus;  // focused when the group opens; else the top-left button
  engine::Ref<engine::GameObject> backButton;  // pressed by Escape or B; unset: those do nothing here

  // The group that listens now, or null.
  static FocusGroup* current();
  engine::GameObject* focused() const { return focused_.get(); }
  // Moves the focus (to something under the group; others are refused).
  void focus(engine::GameObject* target);
  bool ringShown() const;
  // What can take the focus now, in hierarchy order. Found again at every
  // call into a list the group keeps (so it is good until the next call).
  const std::vector<engine::GameObject*>& candidates() const;
  // The candidate nearest `from` in direction `dir` (unit axes), or null.
  engine::GameObject* neighbour(engine::GameObject* from, engine::Vector2 dir) const;
  // Presses a focusable thing as the player's Enter does.
  static void submit(engine::GameObject& target);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void declare(engine::TypeBuilder<FocusGroup>& t);

 private:
  bool isCandidate(engine::GameObject& go) const;
  // Whether `go` can take the focus; the focused object, looked at every
  // frame, has its submit handlers found through a cache.
  bool focusable(engine::GameObject& go) const;
  engine::GameObject* pickFocus() const;
  void placeRing(bool shown);
  static void fitRing(engine::GameObject& ring, engine::GameObject& target);
  engine::Vector2 readDirection(bool& fresh);
  // Moves the scroll list `from` sits in one step that way; false when it cannot.
  bool scrollToward(engine::GameObject& from, engine::Vector2 dir);

  mutable std::vector<engine::GameObject*> candidates_, open_;  // candidates()'s, their room kept
  mutable engine::InterfaceCache<FocusSubmitHandler> focusedHandlers_;
  engine::Ref<engine::GameObject> focused_;
  engine::Ref<engine::GameObject> ring_;
  engine::Ref<engine::GameObject> ringFitted_;  // the host the ring was last sized to
  engine::Vector2 lastFocusAt_{};
  engine::Vector2 heldDir_{};
  engine::Vector2 pendingDir_{};
  float repeatIn_ = 0;
  bool ringWasShown_ = false;
  int openedFrame_ = -1;
};
