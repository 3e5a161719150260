/*
 * Writes the stored gold into the text on enable, then polls it on a timer and calls setText only
 * when the digits differ.
 */
#include "game/vantrel/ui/inGame/UIGold.hpp"

#include <string>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(UIGold, engine::Behaviour)

void UIGold::declare(engine::TypeBuilder<UIGold>& t) {
  GRENDIVAR_FIELDS(t, textGold, js);
}

void UIGold::OnEnable() {
  if (engine::Text* text = textGold.get(); text && GameData::data) text->setText(std::to_string(GameData::data->gold));
}

void UIGold::Update() {
  js += engine::Time::deltaTime();
  // Without a record js keeps growing, so once past 0.5 the text refreshes in the first frame that
  // has one.
  if (js <= 0.5f || !GameData::data) return;
  js = 0;
  engine::Text* text = textGold.get();
  if (!text) return;
  std::string gold = std::to_string(GameData::data->gold);
  if (text->text != gold) text->setText(gold);
}
