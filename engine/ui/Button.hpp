// A button: a click on it calls the operations bound to onClick (content
// binds them by name, see engine/core/PersistentCall.hpp), then the
// listeners code added. Its target graphic is tinted by its state.
//
// A button takes clicks only while it is interactable, enabled and active. A
// non-interactable button still catches the pointer (its graphic does) and
// does nothing; a disabled button component is skipped, so the click goes on
// to the first of its parents that handles clicks.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/PersistentCall.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UIEvents.hpp"

namespace engine {

enum class ButtonTransition { None, ColorTint };
GRENDIVAR_ENUM_NAMES(ButtonTransition, "None", "ColorTint")

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
  GRENDIVAR_COMPONENT(Button)

 public:
  bool interactable = true;
  // The graphic the transition tints; the first graphic of the object when unset.
  Ref<Graphic> targetGraphic;
  ButtonTransition transition = ButtonTransition::ColorTint;
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;  // seconds of real time
  std::vector<PersistentCall> onClick;

  // Listeners run after the bound operations, in the order added.
  int addListener(std::function<void()> listener);
  void removeListener(int id);
  void removeAllListeners();

  // Clicks the button as a pointer would (nothing when it takes no clicks).
  void press();

  // Observers of every press in the current world (the game's click sound),
  // told after the button's own calls and listeners; the button is null
  // when one of those destroyed it. Only buttons with something bound or
  // listening count: a bare Button that only catches the pointer does not.
  static int addPressObserver(std::function<void(Button*)> observer);
  static void removePressObserver(int id);
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  bool isHighlighted() const { return inside_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

  static void declare(TypeBuilder<Button>& t);

 private:
  enum class State { Normal, Highlighted, Pressed, Disabled };
  State currentState() const;
  void applyState(bool instant);

  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
  bool pressed_ = false;
  bool inside_ = false;
  State applied_ = State::Normal;
  bool appliedOnce_ = false;
};

}  // namespace engine
