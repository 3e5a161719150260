/*
 * Runs a boomerang practice scene from the keyboard and keeps its score. Each Update handles the
 * keys, compares the targets' hit points with those seen the frame before, and then rewrites the
 * report. Returns and kills come from events that Start subscribes to, while hits are found by
 * polling. flying_ holds the boomerang that is out, and targets_ and lastHP_ are parallel lists
 * that must keep the same length and order.
 */
#include "game/robotgame/src/devTools/BoomerangTester.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Keyboard.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"
#include "game/vantrel/behaviours2D/attack/Boomerang.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(BoomerangTester, engine::Behaviour)

void BoomerangTester::declare(engine::TypeBuilder<BoomerangTester>& t) {
  GRENDIVAR_FIELDS(t, hand, targetsAt, report, handSpeed, face, throws, returns, hits, kills);
  t.method("Flip", &BoomerangTester::Flip).method("ResetTargets", &BoomerangTester::ResetTargets);
}

void BoomerangTester::Start() {
  GameEventRobotGame::OnBoomerangEnd.add(this, &BoomerangTester::OnBoomerangEnd);
  GameEvent::OnEnemyKilled.add(this, &BoomerangTester::OnEnemyKilled);
  subscribed_ = true;
  ResetTargets();
}

void BoomerangTester::OnDestroy() {
  // subscribed_ is set only in Start, so an object destroyed before it started has nothing to
  // remove.
  if (!subscribed_) return;
  GameEventRobotGame::OnBoomerangEnd.remove(this, &BoomerangTester::OnBoomerangEnd);
  GameEvent::OnEnemyKilled.remove(this, &BoomerangTester::OnEnemyKilled);
  subscribed_ = false;
}

void BoomerangTester::OnBoomerangEnd(engine::Object*, engine::EventArgs&) {
  ++returns;
  flying_.reset();
}

// Counts every kill the event reports, whoever died. ResetTargets destroys its enemies without
// going through Hited, so clearing the field adds nothing here.
void BoomerangTester::OnEnemyKilled(engine::Object*, engine::EventArgs&) { ++kills; }

Boomerang* BoomerangTester::Throw() {
  // An active flying_ blocks the throw, while one that has been deactivated does not, even if
  // OnBoomerangEnd has not cleared the reference.
  if (!hand || (flying_ && flying_->gameObject().activeSelf())) return nullptr;
  engine::GameObject* go = GameObjectPool::getGameObjet("Boomerang");
  go->transform().setParent(transform().parent(), true);
  // Half a unit above the hand; writeReport measures the distance from the same point, so the two
  // offsets must change together.
  go->transform().setPosition(hand->transform().position() + engine::Vector3{0, 0.5f, 0});
  go->setActive(true);
  auto* b = go->getComponent<Boomerang>();
  if (!b) {
    engine::Log::warning("DevBoomerang: the pool's Boomerang has no Boomerang behaviour");
    return nullptr;
  }
  b->Init(hand.get(), static_cast<float>(face));
  flying_ = b;
  ++throws;
  engine::Log::info("DevBoomerang: thrown " + std::string(face > 0 ? "right" : "left"));
  return b;
}

void BoomerangTester::Flip() {
  face = face > 0 ? -1 : 1;
  if (hand) hand->transform().setEulerAngles({0, face > 0 ? 0.0f : 180.0f, 0});
}

void BoomerangTester::ResetTargets() {
  for (auto& t : targets_)
    if (t) engine::Destroy(t.get());
  // Both lists are cleared and refilled together, because countHits uses one index for both.
  targets_.clear();
  lastHP_.clear();
  for (const auto& at : targetsAt) {
    if (!at) continue;
    engine::GameObject* enemy = GameObjectPool::getGameObjet("Enemy1");
    enemy->transform().setParent(transform().parent(), true);
    enemy->transform().setPosition(at->transform().position());
    enemy->setActive(true);
    auto* e = enemy->getComponent<EnemyBase>();
    if (e) {
      e->Init();
      // These lines follow Init because it may set the same fields: Enemy1's sets speedMove to 1.7
      // and draws a direction when dir.x is 0.
      e->dir.x = 0;
      e->speedMove = 0;  // targets stand still
    }
    targets_.push_back(enemy);
    lastHP_.push_back(e ? e->HP : 0);
  }
}

// A hit is a fall of a target's hit points (a kill counts as one too).
void BoomerangTester::countHits() {
  for (size_t i = 0; i < targets_.size(); ++i) {
    engine::GameObject* go = targets_[i].get();
    EnemyBase* e = go ? go->getComponent<EnemyBase>() : nullptr;
    const int hp = e ? e->HP : 0;
    // A fall within one frame adds one whatever its size, so 3 to 2 and 3 to 0 both count once. A
    // target that is gone reads as 0 and is stored as 0, so it is not counted again.
    if (hp < lastHP_[i]) hits += 1;
    lastHP_[i] = hp;
  }
}

void BoomerangTester::keys() {
  using engine::Key;
  engine::Keyboard* k = engine::Keyboard::current();
  if (!k || !hand) return;
  engine::Vector3 move{};
  if (k->isPressed(Key::A) || k->isPressed(Key::LeftArrow)) move.x -= 1;
  if (k->isPressed(Key::D) || k->isPressed(Key::RightArrow)) move.x += 1;
  if (k->isPressed(Key::W) || k->isPressed(Key::UpArrow)) move.y += 1;
  if (k->isPressed(Key::S) || k->isPressed(Key::DownArrow)) move.y -= 1;
  const float d = handSpeed * engine::Time::deltaTime();
  hand->transform().setPosition(hand->transform().position() + engine::Vector3{move.x * d, move.y * d, 0});
  // The hand has already moved and F is handled before the throw, so a boomerang thrown in the
  // same frame uses the new position and facing.
  if (k->wasPressedThisFrame(Key::F)) Flip();
  if (k->wasPressedThisFrame(Key::K) || k->wasPressedThisFrame(Key::Space)) Throw();
  if (k->wasPressedThisFrame(Key::R)) ResetTargets();
}

void BoomerangTester::Update() {
  keys();
  countHits();
  writeReport();
}

void BoomerangTester::writeReport() {
  if (!report) return;
  static const char* modes[] = {"idle", "flying out", "homing"};
  std::string state = "in hand";
  if (Boomerang* b = flying_.get(); b && b->gameObject().activeSelf() && hand) {
    const engine::Vector3 p = b->transform().position();
    const engine::Vector3 h = hand->transform().position() + engine::Vector3{0, 0.5f, 0};
    char buf[96];
    // A mode outside 0 to 2 is shown with the first name instead of reading past the array.
    std::snprintf(buf, sizeof buf, "%s, heading %.0f\xc2\xb0, %.2f from home", modes[b->mode >= 0 && b->mode <= 2 ? b->mode : 0],
                  static_cast<double>(b->rotation), static_cast<double>((p - h).magnitude()));
    state = buf;
  }
  report->setText("boomerang: " + state + "\nfacing " + (face > 0 ? "right" : "left") + "   thrown " +
                  std::to_string(throws) + ", back " + std::to_string(returns) + ", hits " + std::to_string(hits) +
                  ", kills " + std::to_string(kills));
}
