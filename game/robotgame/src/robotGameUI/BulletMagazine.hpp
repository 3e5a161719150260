// An ammunition gauge: a magazine of `bulletCountMax` rounds that refills by
// itself, a share of the bar per second. isFireEnable spends a round when
// there is one. Nothing on the stage fires from it at present; the gauge
// refills and draws itself.
#pragma once

#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Image.hpp"

class BulletMagazine : public engine::Behaviour {
  GRENDIVAR_COMPONENT(BulletMagazine)

 public:
  std::vector<const engine::Sprite*> listBulletMagazine;  // entry 3: the picture for three rounds
  engine::Ref<engine::GameObject> barGray;   // the refill bar
  engine::Ref<engine::GameObject> barColor;  // the usable rounds
  engine::Ref<engine::Image> bulletMagazine; // the gauge picture
  float value = 1;
  int bulletCountMax = 3;
  int bulletCount = 3;
  float perBulletPersent = 0;
  float speedRestorePreBullet = 0.5f;  // 0.3 from the start
  float speedRestore = 1;              // kept for the scene; nothing reads it

  // Spends one round; false when the magazine is empty.
  bool isFireEnable();

  void Start() override;
  void Update() override;

  static void declare(engine::TypeBuilder<BulletMagazine>& t);
};
