// A scrolling background of pieces that move left at `speedMove` units per
// second and wrap around (paused with the game). Three ways to wrap:
//   StartEndPoint  a piece that passes EndPoint jumps to StartPoint;
//   TailAfter      the first piece, once past EndPoint, is placed right
//                  behind the last one (edge to edge, 0.01 units closer so
//                  no seam shows) and becomes the last;
//   Distance       after `distanceMove` units every piece jumps back to
//                  where it started.
// Piece widths come from their sprites' textures at 100 pixels per unit.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/schedule/Behaviour.hpp"

enum class BackGroundRollLoopType : int32_t { StartEndPoint = 0, TailAfter = 1, Distance = 2 };
GRENDIVAR_ENUM_NAMES(BackGroundRollLoopType, "StartEndPoint", "TailAfter", "Distance")

class BackGroundRollLoop : public engine::Behaviour {
  GRENDIVAR_COMPONENT(BackGroundRollLoop)

 public:
  BackGroundRollLoopType loopType = BackGroundRollLoopType::StartEndPoint;
  engine::Ref<engine::Transform> StartPoint;
  engine::Ref<engine::Transform> EndPoint;
  std::vector<engine::Ref<engine::GameObject>> listBackGround;  // from the first on screen
  std::vector<engine::Vector3> listOldPosBackGround;            // start positions (Distance mode)
  float speedMove = 3;
  float distanceMove = 1;
  float distanceMovejs = 0;

  // A piece's width in pixels: its sprite's texture width (0 without a sprite).
  static float pieceWidthPixels(const engine::GameObject& piece);

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<BackGroundRollLoop>& t);

 private:
  void tailAfter();
};
