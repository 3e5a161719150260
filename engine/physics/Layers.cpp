/*
 * Keeps a symmetric 32 by 32 table of which layers collide, one bit mask per layer, as a service
 * of the current world. The table is filled when the service is constructed, and every lookup or
 * change goes through matrix(), so the answers depend on which world is current at the call. Layer
 * names are written separately, through installNames.
 */
#include "engine/physics/Layers.hpp"

#include <array>

#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {

using namespace layers;

constexpr int kGeneric[] = {Default, TransparentFX, IgnoreRaycast, 3, Water};
constexpr int kScenery[] = {Ground, PlaneMove, PlaneSwitch, Wall};

struct Matrix {
  std::array<uint32_t, 32> rows{};
  uint32_t version = 1;

  // Writes both rows so that a lookup needs only one: set(9, 10, true) puts bit 10 in row 9 and
  // bit 9 in row 10. The range check comes first because the layers index the array.
  void set(int a, int b, bool on) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (on) {
      rows[static_cast<size_t>(a)] |= bit(b);
      rows[static_cast<size_t>(b)] |= bit(a);
    } else {
      rows[static_cast<size_t>(a)] &= ~bit(b);
      rows[static_cast<size_t>(b)] &= ~bit(a);
    }
  }

  void reset() {
    // Must come first, since the steps below only ever add pairs.
    rows.fill(0);
    std::array<bool, 32> generic{};
    for (int l : kGeneric) generic[static_cast<size_t>(l)] = true;
    for (int l = 17; l < 32; ++l) generic[static_cast<size_t>(l)] = true;
    // Generic layers touch everything but UI.
    for (int a = 0; a < 32; ++a) {
      if (!generic[static_cast<size_t>(a)]) continue;
      for (int b = 0; b < 32; ++b)
        if (b != UI) set(a, b, true);
    }
    // The stage's roles, as the table in the header says.
    for (int s : kScenery)
      for (int mover : {Player, Enemy, PlayerAttack, EnemyBullet, Hazard}) set(s, mover, true);
    set(Player, Enemy, true);
    set(Player, EnemyBullet, true);
    set(Player, Pickup, true);
    set(Player, Trigger, true);
    set(Player, Hazard, true);
    set(Enemy, PlayerAttack, true);
    set(Enemy, Trigger, true);
    set(Enemy, Hazard, true);
    set(PlayerAttack, Hazard, true);
    ++version;
  }
};

// Each world starts with the table of the header; Physics2D.IgnoreLayerCollision
// changes only the current world's.
struct CollisionMatrix : WorldService {
  explicit CollisionMatrix(World&) { m.reset(); }
  Matrix m;
};
Matrix& matrix() { return World::current().service<CollisionMatrix>().m; }

}  // namespace

void PhysicsLayers::installNames() {
  Layers::setName(Ground, "Ground");
  Layers::setName(PlaneMove, "PlaneMove");
  Layers::setName(PlaneSwitch, "PlaneSwitch");
  Layers::setName(Player, "Player");
  Layers::setName(Enemy, "Enemy");
  Layers::setName(PlayerAttack, "PlayerAttack");
  Layers::setName(EnemyBullet, "EnemyBullet");
  Layers::setName(Pickup, "Pickup");
  Layers::setName(Trigger, "Trigger");
  Layers::setName(Wall, "Wall");
  Layers::setName(Hazard, "Hazard");
}

bool PhysicsLayers::collides(int a, int b) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (matrix().rows[static_cast<size_t>(a)] & bit(b)) != 0;
}

// The version goes up even when the pair already had this value or a layer is out of range.
void PhysicsLayers::setCollision(int a, int b, bool collide) {
  Matrix& m = matrix();
  m.set(a, b, collide);
  ++m.version;
}

// For Pickup (13) the starting mask is 0xFFFE021F: layers 0-4, Player (9) and 17-31.
uint32_t PhysicsLayers::collisionMask(int layer) {
  if (layer < 0 || layer >= 32) return 0;
  return matrix().rows[static_cast<size_t>(layer)];
}

uint32_t PhysicsLayers::matrixVersion() { return matrix().version; }

}  // namespace engine
