/*
 * Flattens the scenes of the current world into rows, depth first, and turns rows and objects into
 * text. Rows are built anew on each call. The only state kept between calls is flipped_, the
 * serials of objects whose opened state is the opposite of their depth's default; setExpanded
 * edits it and rows reads it through isExpanded.
 */
#include "game/vantrel/debug/SceneObjectTree.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/World.hpp"

namespace {
// Root objects have depth 1 and start opened, so their children are listed; those, at depth 2,
// start closed.
bool openByDefault(int depth) { return depth <= 1; }

std::string number(float v) {
  char buf[32];
  // Two decimals, so 1.5 gives 1.50. A very large value is cut to the 31 characters that fit,
  // never written past the buffer.
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

// Cut on a character boundary: names and texts are often Chinese.
std::string cut(std::string s, size_t widest) {
  // The width counts bytes. With 60, at most 57 are kept before the dots, and the loop steps back
  // over UTF-8 continuation bytes: a three-byte character starting at byte 56 is dropped whole,
  // which leaves 56.
  if (s.size() <= widest) return s;
  size_t n = widest > 3 ? widest - 3 : 0;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n) + "...";
}
}  // namespace

std::vector<SceneObjectTree::Row> SceneObjectTree::rows() const {
  std::vector<Row> out;
  for (const auto& scene : engine::World::current().scenes().scenes()) {
    // The object stays empty, which is how label and the lister tell a heading from an object. A
    // heading is always expanded.
    Row heading;
    heading.scene = scene->name();
    heading.hasChildren = !scene->rootObjects().empty();
    heading.expanded = true;
    out.push_back(heading);
    for (const auto& root : scene->rootObjects())
      if (!root->isDestroyRequested()) addObject(*root, scene->name(), 1, out);
  }
  return out;
}

void SceneObjectTree::addObject(const engine::GameObject& go, const std::string& scene, int depth,
                                std::vector<Row>& out) const {
  Row row;
  // The row's reference needs a non-const object; the walk itself changes nothing in it.
  row.object = const_cast<engine::GameObject*>(&go);
  row.scene = scene;
  row.depth = depth;
  row.hasChildren = !go.children().empty();
  row.expanded = row.hasChildren && isExpanded(go);
  // The parent goes in before its children; the lister's stepping in and out relies on this order.
  out.push_back(row);
  if (!row.expanded) return;
  for (const auto& child : go.children())
    if (!child->isDestroyRequested()) addObject(*child, scene, depth + 1, out);
}

// Counts from 1 at a root, as rows does when it calls addObject. The two must agree, since the
// default opened state depends on this depth.
static int depthOf(const engine::GameObject& go) {
  int d = 1;
  for (const engine::GameObject* p = go.parent(); p; p = p->parent()) ++d;
  return d;
}

bool SceneObjectTree::isExpanded(const engine::GameObject& go) const {
  // The inequality works as an exclusive or: a flipped root gives true != true, closed; a flipped
  // object at depth 3 gives false != true, open.
  return openByDefault(depthOf(go)) != (flipped_.count(go.serial()) > 0);
}

void SceneObjectTree::setExpanded(const engine::GameObject& go, bool on) {
  // Going back to the default removes the entry, so the set holds only differences.
  if (on == openByDefault(depthOf(go)))
    flipped_.erase(go.serial());
  else
    flipped_.insert(go.serial());
}

std::string SceneObjectTree::label(const Row& row) {
  if (!row.object) return "Scene \"" + row.scene + "\"";
  const engine::GameObject& go = *row.object;
  // Two spaces per level below the root, so depth 3 gets four. Headings have returned above; their
  // depth 0 would make the count negative before the cast to an unsigned size.
  std::string s(static_cast<size_t>(2 * (row.depth - 1)), ' ');
  s += row.hasChildren ? (row.expanded ? "- " : "+ ") : "  ";
  s += go.name();
  // The object's own flag is tested first, so " (hidden)" means that it is on itself and a parent
  // is off.
  if (!go.activeSelf())
    s += " (off)";
  else if (!go.activeInHierarchy())
    s += " (hidden)";
  std::string types;
  for (const auto& c : go.components()) {
    const std::string& name = c->type().name;
    if (name == "Transform" || name == "RectTransform") continue;
    types += (types.empty() ? "" : ", ") + name;
  }
  if (!types.empty()) s += "  [" + types + "]";
  return s;
}

std::string SceneObjectTree::pathOf(const engine::GameObject& go) {
  std::string path = go.name();
  // Climbs to the root and puts each parent's name in front.
  for (const engine::GameObject* p = go.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

std::vector<std::string> SceneObjectTree::describe(const engine::GameObject& go, size_t widest) {
  std::vector<std::string> out;
  out.push_back(pathOf(go) + (go.scene() ? "  in \"" + go.scene()->name() + "\"" : std::string()));
  out.push_back(std::string("active: ") + (go.activeSelf() ? "on" : "off") + ", in hierarchy " +
                (go.activeInHierarchy() ? "on" : "off"));
  out.push_back("tag " + go.tag() + ", layer " + engine::Layers::layerToName(go.layer()));
  engine::Vector3 p = go.transform().position();
  out.push_back("position (" + number(p.x) + ", " + number(p.y) + ", " + number(p.z) + ")");
  for (const auto& c : go.components()) {
    const engine::TypeInfo& type = c->type();
    if (type.name == "Transform" || type.name == "RectTransform") continue;
    out.push_back(type.name + (c->enabled() ? "" : " (disabled)"));
    // Each field is written as one line of JSON, then cut to the width; a field without a write
    // function shows as a question mark.
    for (const engine::FieldInfo* f : type.allFields()) {
      // Names come from content: a broken one is shown replaced, not thrown.
      std::string value = f->write ? f->write(*c).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "?";
      out.push_back("  " + f->name + " = " + cut(value, widest));
    }
  }
  return out;
}
