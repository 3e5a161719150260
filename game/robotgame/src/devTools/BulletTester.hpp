// The driver of the developer scene DevBullets: every kind of bullet fired
// by a key from one muzzle, into a small arena with bricks, a stand-in for
// the robot (tagged "Player") and a target enemy.
//
//   1 a bomb (thrown as the robot throws it)   4 a player bullet
//   2 an enemy bullet (straight)               5 a cannon bullet (not pooled)
//   3 a circling enemy bullet                  6 a falling bomb over the stand-in
//   Up / Down aim the muzzle, B builds the bricks again, E brings a new
//   target enemy.
//
// `report` says what was fired last and how many of each kind fly.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"

class BulletTester : public engine::Behaviour {
  GRENDIVAR_COMPONENT(BulletTester)

 public:
  engine::Ref<engine::GameObject> muzzle;    // where bullets leave; its z rotation is the aim
  engine::Ref<engine::GameObject> standIn;  // the robot's stand-in: falling bombs drop on it
  engine::Ref<engine::GameObject> bricksAt;  // the first brick's place; the wall rises from it
  engine::Ref<engine::GameObject> targetAt;  // where a new target enemy stands
  const engine::Template* cannonBullet = nullptr;  // BulletPlayerCannon (not pooled)
  const engine::Template* fallingBomb = nullptr;   // FailDownBomb (not pooled)
  engine::Ref<engine::Text> report;
  engine::Vector2 bombVelocity{15, 10};  // as the robot throws it
  float bulletSpeed = 3;                 // an enemy's shot
  float playerBulletSpeed = 6;
  int bricks = 3;

  enum Kind { BombKind = 1, EnemyBullet, CirclingBullet, PlayerBullet, CannonBullet, FallingBomb };
  // The object fired (null for a kind it cannot make).
  engine::GameObject* Fire(int kind);
  void BuildBricks();
  void NewTarget();
  // The aim in degrees (the muzzle's z rotation).
  float aim() const;
  const std::string& lastFired() const { return last_; }
  int inFlight(const std::string& name) const;

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<BulletTester>& t);

 private:
  engine::GameObject* fromPool(const std::string& name, engine::Vector3 at);
  void writeReport();
  std::string last_ = "nothing yet";
};
