// Shows a piece of UI only to the players who can use it: the on-screen
// buttons to a player who touches (or clicks) the screen, a line of key
// names to a keyboard player, the pad's buttons to a pad player. It fades
// the CanvasGroup on its object (added when missing) towards 1 for the kinds
// it is meant for and towards 0 for the others.
//
// The kind in use is the kind of device the player used last
// (engine::InputSystem::lastUsedKind). Before anything is used it is a
// pointer on a phone (Android, iOS) or when the mouse plays a touch screen
// (--mouse-as-touch), and keys on a desktop. Touch and mouse count as one
// kind, "pointer": a mouse player needs the jump button too.
//
// A faded-out group still catches the pointer (its raycasts stay on), so a
// press where an on-screen button sits still presses it and brings the
// buttons back: a player who reaches for the screen finds them there.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.hpp"
#include "engine/schedule/Behaviour.hpp"

enum class InputKind : int32_t { Pointer = 0, Keys = 1, Pad = 2 };
GRENDIVAR_ENUM_NAMES(InputKind, "Pointer", "Keys", "Pad")

class InputKindShow : public engine::Behaviour {
  GRENDIVAR_COMPONENT(InputKindShow)

 public:
  bool pointer = true;   // show while the player touches or clicks
  bool keys = false;     // show while the player uses the keyboard
  bool pad = false;      // show while the player uses a game pad
  float fadeTime = 0.2f; // seconds of real time from shown to hidden

  // The kind of input in use now (see above).
  static InputKind current();
  bool showsFor(InputKind kind) const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  static void declare(engine::TypeBuilder<InputKindShow>& t);

 private:
  void apply(bool instant);
};
