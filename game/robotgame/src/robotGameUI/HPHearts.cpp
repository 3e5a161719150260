/*
 * Builds the row by copying hidden originals into the holder, then shows health by switching the
 * red copies on and off by index. Only the red copies are listed, as the grey ones stay as they
 * are. Init appends to that list, so it should run once per row.
 */
#include "game/robotgame/src/robotGameUI/HPHearts.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"

GRENDIVAR_DEFINE_COMPONENT(HPHearts, engine::Behaviour)

using engine::GameObject;

void HPHearts::declare(engine::TypeBuilder<HPHearts>& t) {
  GRENDIVAR_FIELDS(t, alignX, imgHeartGray, imgHeartRed, listHeartRed, loaderHeart, imgHeart, widthHeart, HP,
                   _HP);
  t.method("updateShow", &HPHearts::updateShow);
}

namespace {
// A copy of a heart picture at place i of the row. The pictures in the scene
// are hidden originals, so each copy is shown on its own.
GameObject* placeHeart(GameObject& original, GameObject& holder, float x) {
  GameObject* copy = engine::Instantiate(original, &holder.transform());
  copy->transform().setLocalScale({1, 1, 1});
  // A UI copy is placed by its anchored position, any other by its local position.
  if (engine::RectTransform* rt = copy->rectTransform())
    rt->setAnchoredPosition3D({x, 0, 0});
  else
    copy->transform().setLocalPosition({x, 0, 0});
  copy->setActive(true);
  return copy;
}
}  // namespace

void HPHearts::Init(int _hp) {
  HP = _hp;
  if (GameObject* sample = imgHeart.get()) sample->setActive(false);
  GameObject* holder = loaderHeart.get();
  GameObject* grey = imgHeartGray.get();
  GameObject* red = imgHeartRed.get();
  if (holder && grey && red) {
    for (int i = 0; i < HP; ++i) {
      const float x = widthHeart * static_cast<float>(i);
      placeHeart(*grey, *holder, x);
      listHeartRed.push_back(placeHeart(*red, *holder, x));
    }
    if (alignX == AlignX::Center) {
      if (engine::RectTransform* rt = holder->rectTransform()) {
        engine::Vector3 p = rt->anchoredPosition3D();
        // Places start at 0 and run right, so the holder moves left by half the span between the
        // first and last. With 3 hearts of 52 that is 26 - 78 = -52, which puts them at -52, 0 and
        // 52.
        p.x = widthHeart * 0.5f - widthHeart * static_cast<float>(HP) * 0.5f;
        rt->setAnchoredPosition3D(p);
      }
    }
  }
  updateShow();
}

void HPHearts::updateShow() {
  if (HP == _HP) return;
  _HP = HP;
  // Hearts go out from the far end: HP 2 of 3 keeps places 0 and 1. HP above the row's length
  // lights the whole row and adds no places.
  for (size_t i = 0; i < listHeartRed.size(); ++i)
    if (GameObject* heart = listHeartRed[i].get()) heart->setActive(_HP != 0 && static_cast<int>(i) < _HP);
}
