/*
 * On each enabling, gives the earned pictures no special material and the others the grey one.
 * With 2 earned, pictures 0 and 1 are coloured and 2 is grey; without a bar all are grey.
 */
#include "game/robotgame/src/robotGameUI/uiStarsShow.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiStarsShow, engine::Behaviour)

void uiStarsShow::declare(engine::TypeBuilder<uiStarsShow>& t) {
  GRENDIVAR_FIELDS(t, bar, stars, greyMaterial);
}

void uiStarsShow::OnEnable() {
  const int earned = bar ? bar->star : 0;
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::GameObject* s = stars[i].get())
      if (auto* img = s->getComponent<engine::Image>())
        img->material = static_cast<int>(i) < earned ? nullptr : greyMaterial;
}
