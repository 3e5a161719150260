// The live object tree as the scene-object lister shows it: every scene
// (the objects that survive scene loads included) with its objects depth
// first, each row with its depth, whether it has children and whether they
// are shown; and the text that describes one object: its place, active
// flags, tag, layer and position, then each component with its enabled flag
// and the fields its class declares, with their current values.
//
// Rows are made again whenever asked (objects come and go every frame);
// which objects are opened is remembered by object, so it survives that.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

class SceneObjectTree {
 public:
  struct Row {
    engine::Ref<engine::GameObject> object;  // empty for a scene's heading
    std::string scene;
    int depth = 0;         // 0 for a scene's heading, 1 for its root objects
    bool hasChildren = false;
    bool expanded = false;
  };

  // Rows of every scene in load order. Root objects start opened, deeper
  // ones closed.
  std::vector<Row> rows() const;

  bool isExpanded(const engine::GameObject& go) const;
  void setExpanded(const engine::GameObject& go, bool on);

  // One line of the list: indent, a marker (+ closed, - opened), the name,
  // " (off)" when the object itself is inactive, " (hidden)" when a parent
  // is, and the component types.
  static std::string label(const Row& row);
  // The lines that describe an object (see above). A field value longer
  // than `widest` characters is cut with "...".
  static std::vector<std::string> describe(const engine::GameObject& go, size_t widest = 60);
  // "Root/child/grandchild".
  static std::string pathOf(const engine::GameObject& go);

 private:
  void addObject(const engine::GameObject& go, const std::string& scene, int depth, std::vector<Row>& out) const;
  // Objects whose opened state differs from their depth's default.
  std::set<uint64_t> flipped_;
};
