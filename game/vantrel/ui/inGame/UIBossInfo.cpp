/*
 * SetUp starts three vertical moves in one call, and the last one's completion calls End, which
 * destroys the whole game object and not just this component.
 */
#include "game/vantrel/ui/inGame/UIBossInfo.hpp"

#include "engine/core/Asset.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/World.hpp"
#include "engine/schedule/Tween.hpp"

GRENDIVAR_DEFINE_COMPONENT(UIBossInfo, engine::Behaviour)

void UIBossInfo::declare(engine::TypeBuilder<UIBossInfo>& t) {
  GRENDIVAR_FIELDS(t, ImageBoss);
  t.method("End", &UIBossInfo::End).method("SetUp", &UIBossInfo::SetUp);
}

void UIBossInfo::SetUp(const std::string& BossID) {
  if (const engine::Sprite* portrait = engine::Sprite::load("image/" + BossID))
    if (engine::Image* img = ImageBoss.get()) img->sprite = portrait;
  transform().setLocalPosition({0, -1200, 0});
  transform().setLocalScale({1, 1, 1});
  engine::Tweens::localMoveY(transform(), -50, 0.5f);
  // The delays count from the same moment: this move ends at 0.8 + 2 = 2.8 s, just when the next
  // begins.
  engine::Tweens::localMoveY(transform(), 50, 2).setDelay(0.8f);
  engine::Tweens::localMoveY(transform(), 1200, 0.5f).setDelay(2.8f).onComplete([this] { End(); });
}

void UIBossInfo::End() { engine::Destroy(&gameObject()); }
