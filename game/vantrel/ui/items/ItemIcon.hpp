// An item's icon on a panel, with the item's id and info text.
#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"

class ItemIcon : public engine::Behaviour {
  GRENDIVAR_COMPONENT(ItemIcon)

 public:
  engine::Ref<engine::Image> ImageIcon;
  engine::Ref<engine::Canvas> canvas;
  std::string ItemId;
  std::string ItemInfo;

  // The icon's click; it does nothing yet.
  void ButtonClick();

  static void declare(engine::TypeBuilder<ItemIcon>& t);
};
