/*
 * Registers the item icon component and exposes its four fields and its click method by name; the
 * click handler is empty.
 */
#include "game/vantrel/ui/Items/ItemIcon.hpp"

#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(ItemIcon, engine::MonoBehaviour)
GRENDIVAR_REGISTER_COMPONENT(ItemIcon)

void ItemIcon::declare(engine::TypeBuilder<ItemIcon>& t) {
  t.field("ImageIcon", &ItemIcon::ImageIcon)
   .field("canvas", &ItemIcon::canvas)
   .field("ItemId", &ItemIcon::ItemId)
   .field("ItemInfo", &ItemIcon::ItemInfo)
   .method("ButtonClick", &ItemIcon::ButtonClick);
}

void ItemIcon::ButtonClick() {}
