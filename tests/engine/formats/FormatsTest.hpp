// Shared by the map reader's and converter's tests: a fresh world with the
// ".tmj" template format registered under made-up game names, and a small
// component with one field of each kind a map property may set.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/formats/TiledLevelConverter.hpp"
#include "tests/support/EngineTest.hpp"

enum class MapTestMode { LeftRight, UpDown };
GRENDIVAR_ENUM_NAMES(MapTestMode, "LeftRight", "UpDown")

class MapTestMover : public engine::Component {
  GRENDIVAR_COMPONENT(MapTestMover)

 public:
  float speed = 1;
  engine::Vector2 dir{0, 0};
  MapTestMode mode = MapTestMode::LeftRight;
  engine::Ref<engine::GameObject> start;
  engine::Ref<engine::GameObject> end;
  static void declare(engine::TypeBuilder<MapTestMover>& t);
};

class FormatsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  // The names of the test "game": classes are templates under "formats/",
  // "Waypoint" is a marker class, "Start" the start, the ground is tagged
  // "Floor" on the layer "Ground", and the root gets a MapTestMover whose
  // speed is the map's width and whose dir is the start.
  static const engine::TiledLevelSettings& settings();
  // A file of tests/engine/data/formats as JSON.
  static nlohmann::json readJson(const std::string& name);
  // Lines logged at error level so far.
  int errorLines();
};
