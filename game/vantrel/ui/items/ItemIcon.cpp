/*
 * Registers the icon's fields and its click method by name; the click itself has an empty body.
 */
#include "game/vantrel/ui/items/ItemIcon.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(ItemIcon, engine::Behaviour)

void ItemIcon::declare(engine::TypeBuilder<ItemIcon>& t) {
  GRENDIVAR_FIELDS(t, ImageIcon, canvas, ItemId, ItemInfo);
  t.method("ButtonClick", &ItemIcon::ButtonClick);
}

void ItemIcon::ButtonClick() {}
