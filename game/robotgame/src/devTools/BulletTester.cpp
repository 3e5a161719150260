/*
 * Fires projectiles into a small test arena by key and counts what is in the scene. Update turns
 * the number keys into Fire calls, handles the aim, the bricks and new targets, and then rewrites
 * the report. What was fired is not kept in a list: inFlight and BuildBricks search the scene by
 * object name, so the names used here must match those the objects carry. The cannon bullet and
 * the falling bomb are instantiated from templates, while the other objects come from the pool.
 */
#include "game/robotgame/src/devTools/BulletTester.hpp"

#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"
#include "game/robotgame/src/projectiles/BulletEnemyRoundCircle.hpp"
#include "game/robotgame/src/projectiles/BulletPlayerCannon.hpp"
#include "game/robotgame/src/projectiles/FailDownBomb.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(BulletTester, engine::Behaviour)

namespace {
constexpr float kDegrees = 3.14159265f / 180;
// Indexed by Kind, which starts at 1, so the order must follow the enum and index 0 stands for no
// kind.
constexpr const char* kNames[] = {"", "Bomb", "BulletEnemy2", "BulletEnemyRound", "BulletPlayerShot",
                                  "BulletPlayerCannon", "FailDownBomb"};
}  // namespace

void BulletTester::declare(engine::TypeBuilder<BulletTester>& t) {
  GRENDIVAR_FIELDS(t, muzzle, standIn, bricksAt, targetAt, cannonBullet, fallingBomb, report, bombVelocity,
                   bulletSpeed, playerBulletSpeed, bricks);
  t.method("BuildBricks", &BulletTester::BuildBricks).method("NewTarget", &BulletTester::NewTarget);
}

void BulletTester::Start() {
  BuildBricks();
  NewTarget();
}

float BulletTester::aim() const { return muzzle ? muzzle->transform().eulerAngles().z : 0; }

engine::GameObject* BulletTester::fromPool(const std::string& name, engine::Vector3 at) {
  engine::GameObject* go = GameObjectPool::getGameObjet(name);
  go->transform().setParent(transform().parent(), true);
  go->transform().setPosition(at);
  return go;
}

engine::GameObject* BulletTester::Fire(int kind) {
  // The range test also keeps kNames[kind] within the array. A muzzle is needed even for the
  // falling bomb, which does not start from it.
  if (!muzzle || kind < BombKind || kind > FallingBomb) return nullptr;
  const engine::Vector3 from = muzzle->transform().position();
  const float a = aim() * kDegrees;
  // Unit vector of the aim: at 90 degrees it is about (0, 1), so an enemy bullet at speed 3 gets
  // velocity (0, 3).
  const engine::Vector2 along{std::cos(a), std::sin(a)};
  engine::GameObject* go = nullptr;
  switch (kind) {
    case BombKind:
      go = fromPool("Bomb", from);
      go->setActive(true);
      // The bomb ignores the aim and leaves with the fixed bombVelocity.
      if (auto* body = go->getComponent<engine::Rigidbody2D>()) body->setVelocity(bombVelocity);
      break;
    case EnemyBullet:
    case PlayerBullet: {
      go = fromPool(kNames[kind], from);
      go->transform().setEulerAngles({0, 0, aim()});
      go->setActive(true);
      const float speed = kind == EnemyBullet ? bulletSpeed : playerBulletSpeed;
      if (auto* body = go->getComponent<engine::Rigidbody2D>()) body->setVelocity({along.x * speed, along.y * speed});
      break;
    }
    case CirclingBullet:
      go = fromPool("BulletEnemyRound", from);
      go->setActive(true);
      // init is given the aim in radians, while setEulerAngles above gets it in degrees.
      if (auto* b = go->getComponent<BulletEnemyRoundCircle>()) b->init(a);
      break;
    case CannonBullet:
      if (!cannonBullet) break;
      go = cannonBullet->instantiate(transform().parent());
      go->transform().setPosition(from);
      if (auto* b = go->getComponent<BulletPlayerCannon>()) b->init(muzzle.get());
      break;
    case FallingBomb:
      // Leaving with go still null leads to the warning below and leaves last_ unchanged.
      if (!fallingBomb || !standIn) break;
      go = fallingBomb->instantiate(transform().parent());
      go->transform().setPosition(standIn->transform().position() + engine::Vector3{0, 4, 0});
      if (auto* b = go->getComponent<FailDownBomb>()) b->player = standIn;
      break;
  }
  if (!go) {
    engine::Log::warning(std::string("DevBullets: cannot fire ") + kNames[kind] + ": its template is not set");
    return nullptr;
  }
  last_ = kNames[kind];
  engine::Log::info("DevBullets: fired " + last_);
  return go;
}

void BulletTester::BuildBricks() {
  if (!bricksAt) return;
  const engine::Vector3 base = bricksAt->transform().position();
  // With bricks at 3 and the base at height 2, the places are 2, 3 and 4. A place counts as taken
  // when a Brick lies within 0.1 of it, so a repeated call fills only the gaps.
  for (int i = 0; i < bricks; ++i) {
    const engine::Vector3 at = base + engine::Vector3{0, static_cast<float>(i), 0};
    bool standing = false;
    for (const auto& root : gameObject().scene()->rootObjects())
      root->visit(false, [&](const engine::GameObject& go) {
        if (go.name() == "Brick" && (go.transform().position() - at).magnitude() < 0.1f) standing = true;
        return !standing;
      });
    if (!standing) fromPool("Brick", at)->setActive(true);
  }
}

// Earlier targets are not removed, so each call adds one more enemy at the same spot.
void BulletTester::NewTarget() {
  if (!targetAt) return;
  engine::GameObject* enemy = GameObjectPool::getGameObjet("Enemy1");
  enemy->transform().setParent(transform().parent(), true);
  enemy->transform().setPosition(targetAt->transform().position());
  enemy->setActive(true);
  if (auto* e = enemy->getComponent<EnemyBase>()) {
    e->Init();
    e->dir.x = 0;
    e->speedMove = 0;  // a target stands where it is put
  }
}

// Counts exact name matches, and the visitor returns true each time so that the visit is not cut
// short. The report calls this once per kind and twice more, which makes eight scene walks a
// frame.
int BulletTester::inFlight(const std::string& name) const {
  int n = 0;
  for (const auto& root : gameObject().scene()->rootObjects())
    root->visit(false, [&](const engine::GameObject& go) {
      n += go.name() == name ? 1 : 0;
      return true;
    });
  return n;
}

void BulletTester::Update() {
  using engine::Key;
  if (engine::Keyboard* k = engine::Keyboard::current()) {
    const Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6};
    for (int i = 0; i < 6; ++i)
      if (k->wasPressedThisFrame(digits[i])) Fire(i + 1);
    if (muzzle) {
      // Each press turns the aim by 5 degrees, and pressing both keys in one frame cancels out.
      // Shots are handled earlier, so one fired in that frame keeps the old aim.
      float turn = 0;
      if (k->wasPressedThisFrame(Key::UpArrow)) turn += 5;
      if (k->wasPressedThisFrame(Key::DownArrow)) turn -= 5;
      if (turn != 0) muzzle->transform().setEulerAngles({0, 0, aim() + turn});
    }
    if (k->wasPressedThisFrame(Key::B)) BuildBricks();
    if (k->wasPressedThisFrame(Key::E)) NewTarget();
  }
  writeReport();
}

void BulletTester::writeReport() {
  if (!report) return;
  std::string text = "aim " + std::to_string(static_cast<int>(std::lround(aim()))) + "\xc2\xb0   last: " + last_ + "\n";
  for (int kind = BombKind; kind <= FallingBomb; ++kind)
    text += std::to_string(kind) + " " + kNames[kind] + ": " + std::to_string(inFlight(kNames[kind])) + "   ";
  text += "\nbricks " + std::to_string(inFlight("Brick")) + ", targets " + std::to_string(inFlight("Enemy1"));
  report->setText(text);
}
