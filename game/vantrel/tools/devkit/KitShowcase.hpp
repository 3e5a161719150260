// The driver of the kit's developer scene (DevKit): every `period` seconds
// it sets the kit's behaviours and widgets going (a blink, a shake, the two
// cool-downs, toasts, the boss portrait, a floating "+5", effects from the
// pool) and every frame it animates the radar chart and writes the clock,
// the stick's outputs and the demonstration listener's move into texts. It
// exists so people who tune the kit can see everything at once; players
// never reach it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/behaviours/RectTransformShake.hpp"
#include "game/vantrel/behaviours/SpriteRenderersTwinkle.hpp"
#include "game/vantrel/behaviours/UnActiveGameObject.hpp"
#include "game/vantrel/input/DemoVntInput.hpp"
#include "game/vantrel/ui/radarMap/RadarMapDraw.hpp"
#include "game/vantrel/ui/inGame/ButtonCooling.hpp"
#include "game/vantrel/ui/inGame/ImageColdDown.hpp"
#include "game/vantrel/ui/inGame/TextItemGotten.hpp"

class KitShowcase : public engine::Behaviour {
  GRENDIVAR_COMPONENT(KitShowcase)

 public:
  float period = 5;        // seconds between rounds
  float firstRound = 0.3f;  // seconds before the first round

  engine::Ref<SpriteRenderersTwinkle> blinker;
  engine::Ref<RectTransformShake> shaker;
  engine::Ref<ButtonCooling> cooler;
  engine::Ref<ImageColdDown> coldDown;
  engine::Ref<RadarMapDraw> radar;
  const engine::Template* bossInfo = nullptr;  // a UIBossInfo widget, made afresh each round
  engine::Ref<engine::GameObject> bossParent;
  engine::Ref<TextItemGotten> itemText;
  engine::Ref<UnActiveGameObject> hider;  // hides itself after its delay; shown again each round
  float hiderDelay = 1.5f;
  std::vector<engine::Ref<engine::GameObject>> effectSpots;
  std::vector<std::string> effects;       // one pool name per spot
  engine::Ref<engine::GameObject> clickTarget;
  engine::Ref<engine::Text> clickReport;
  engine::Ref<engine::Text> clock;
  engine::Ref<engine::Text> info;
  engine::Ref<engine::Text> stickReport;
  engine::Ref<DemoVntInput> demoInput;

  // One round of everything that runs by itself once started.
  void Round();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<KitShowcase>& t);

 private:
  void writeInfo();
  float timer_ = 0;
  float elapsed_ = 0;
  int rounds_ = 0;
  engine::Vector3 itemHome_;
};
