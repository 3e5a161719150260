/*
 * Turns JSON entries into detached trees of game objects, copies live trees and hangs finished
 * trees into a scene. Building goes in two passes: the entry is walked recursively to create
 * objects and set values, while object references are only queued by path, and resolve() assigns
 * them once every object they may name exists. An entry that names a template is built by an inner
 * builder, which settles the template's own references before the outer entry's values go on top.
 * Copying follows the same idea, with shape first and fields second. Content errors are logged and
 * counted, and the build carries on with what is left.
 */
#include "engine/core/ObjectBuilder.hpp"

#include <algorithm>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine {

// A reference recorded while building: resolved against the scope's root.
struct ObjectBuilder::PendingRef {
  GameObject* scopeRoot;  // null: the builder's roots
  std::string path;
  // Called once by resolve(), with null when the path names nothing.
  std::function<void(GameObject*)> assign;
  std::string where;
};

namespace {
// Children, nested templates and key overrides each add one to the depth, so a template that
// contains itself ends with an error at depth 65 instead of recursing without end.
constexpr int MaxDepth = 64;  // deeper trees (or template cycles) are refused

// Keys an object entry may hold besides its components and children.
bool isObjectKey(const std::string& k) {
  // "comment" is accepted so that content can carry notes; nothing reads it. A key missing from
  // this list is reported as unknown.
  static const char* keys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                               "rect", "components", "children", "template", "fields", "comment"};
  for (const char* key : keys)
    if (k == key) return true;
  return false;
}

// Keys of an entry that a field override may set on an object of the template.
bool isOverridableKey(const std::string& k) {
  // The object already exists when an override runs, so "template" could no longer change how it
  // is made.
  return k != "template" && k != "fields" && k != "comment" && isObjectKey(k);
}
}  // namespace

ObjectBuilder::ObjectBuilder(std::string file) : file_(std::move(file)) {}
// Defined here and not in the header because destroying refs_ needs the complete PendingRef, which
// only this file has.
ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::error(const std::string& path, const std::string& message) {
  ++errors_;
  Log::error((file_.empty() ? std::string("<memory>") : file_) + ": " + (path.empty() ? "<root>" : path) + ": " + message);
}

// The name read here only labels the root in error messages; applyEntry sets the real one. The
// caller still has to run resolve() on the result, or the queued references are never assigned.
std::unique_ptr<GameObject> ObjectBuilder::build(const nlohmann::json& object) {
  std::string name = object.is_object() && object.contains("name") && object["name"].is_string()
                         ? object["name"].get<std::string>()
                         : std::string("GameObject");
  return buildObject(object, name, 0);
}

// Never returns null: an entry that cannot be built yields a plain object named "GameObject", so
// callers can append or attach the result without a check.
std::unique_ptr<GameObject> ObjectBuilder::buildObject(const nlohmann::json& j, const std::string& path, int depth) {
  if (!j.is_object()) {
    error(path, "an object entry must be a JSON object");
    return GameObject::createDetached("GameObject");
  }
  if (depth > MaxDepth) {
    error(path, "objects nested too deeply (a template that contains itself?)");
    return GameObject::createDetached("GameObject");
  }

  std::unique_ptr<GameObject> go;
  if (j.contains("template")) {
    // An instance of another template, with this entry's values on top.
    const nlohmann::json& t = j["template"];
    const Template* tpl = t.is_string() ? Template::load(t.get<std::string>()) : nullptr;
    if (!tpl) {
      error(path, "template " + (t.is_string() ? "'" + t.get<std::string>() + "'" : std::string("<not a string>")) +
                      " not found");
      go = GameObject::createDetached("GameObject");
    } else {
      // The inner builder carries the template's file name, so its errors point there. It resolves
      // before applyEntry runs below, because the outer entry may rename objects that the
      // template's paths go through. A reference the outer entry sets on the same field is queued
      // in this builder and assigned later, so it wins. The error count is read after resolve(),
      // which can add to it.
      ObjectBuilder inner(tpl->sourceFile());
      go = inner.buildObject(tpl->root(), path, depth + 1);
      inner.resolve({go.get()}, false);
      errors_ += inner.errors();
    }
  } else {
    // Whether an object has a rect is settled at creation. For a template instance the template
    // has decided it, and a 'rect' in the outer entry can only change values.
    bool rect = j.contains("rect");
    go = GameObject::createDetached("GameObject", rect);
  }

  for (auto it = j.begin(); it != j.end(); ++it)
    if (!isObjectKey(it.key())) error(path, "unknown key '" + it.key() + "'");
  applyEntry(*go, j, path, depth);
  return go;
}

// Applies only the keys present, so it serves whole entries as well as the single-key objects made
// by applyFieldOverrides. The order matters: components come before 'fields', which may then set
// values on them, and children come last, so a "child:..." override reaches the template's
// children but not those listed in this same entry.
void ObjectBuilder::applyEntry(GameObject& go, const nlohmann::json& j, const std::string& path, int depth) {
  if (j.contains("name")) {
    if (j["name"].is_string())
      go.setName(j["name"].get<std::string>());
    else
      error(path, "'name' must be a string");
  }
  if (j.contains("tag")) {
    if (j["tag"].is_string())
      go.setTag(j["tag"].get<std::string>());
    else
      error(path, "'tag' must be a string");
  }
  if (j.contains("layer")) {
    const auto& l = j["layer"];
    // Takes a layer number or a layer name. Any other JSON type, 1.5 for example, becomes -1 and
    // fails the range check below.
    int layer = l.is_number_integer() ? l.get<int>() : (l.is_string() ? Layers::nameToLayer(l.get<std::string>()) : -1);
    if (layer < 0 || layer >= Layers::Count)
      error(path, "unknown layer " + l.dump());
    else
      go.setLayer(layer);
  }
  if (j.contains("active")) {
    if (j["active"].is_boolean())
      go.setActive(j["active"].get<bool>());
    else
      error(path, "'active' must be true or false");
  }
  applyTransform(go, j, path);
  if (j.contains("components")) applyComponents(go, j["components"], path);
  if (j.contains("fields")) applyFieldOverrides(go, j["fields"], path, depth);

  if (j.contains("children")) {
    const auto& children = j["children"];
    if (!children.is_array()) {
      error(path, "'children' must be an array");
    } else {
      for (const auto& c : children) {
        std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                    ? c["name"].get<std::string>()
                                    : std::string("GameObject");
        // A malformed child still adds its placeholder, so the siblings after it keep their
        // positions.
        go.appendDetachedChild(buildObject(c, path + "/" + childName, depth + 1));
      }
    }
  }
}

// Reads 'rect' first, then position, rotation and scale. A value that cannot be read is reported
// and its setter is not called, so an instance keeps what its template gave it.
void ObjectBuilder::applyTransform(GameObject& go, const nlohmann::json& j, const std::string& path) {
  LoadContext ctx{file_, path, ""};
  Transform& t = go.transform();
  if (j.contains("rect")) {
    RectTransform* rt = go.rectTransform();
    const auto& r = j["rect"];
    if (!rt) {
      error(path, "'rect' on an object made from a template without a rect");
    } else if (!r.is_object()) {
      error(path, "'rect' must be an object");
    } else {
      Vector2 v;
      Vector3 v3;
      // An absent key leaves the property alone. Setting ctx.field first makes the error name the
      // right key.
      auto read2 = [&](const char* key, auto setter) {
        if (!r.contains(key)) return;
        ctx.field = key;
        if (FieldCodec<Vector2>::read(r[key], v, ctx))
          setter(v);
        else
          ctx.error("expected [x, y]");
      };
      // The setters run in this fixed order, whatever the order in the JSON. Anchors, pivot and
      // size come before the position, and the offsets are applied after all of them.
      read2("anchorMin", [&](Vector2 a) { rt->setAnchorMin(a); });
      read2("anchorMax", [&](Vector2 a) { rt->setAnchorMax(a); });
      read2("pivot", [&](Vector2 a) { rt->setPivot(a); });
      read2("sizeDelta", [&](Vector2 a) { rt->setSizeDelta(a); });
      if (r.contains("anchoredPosition")) {
        ctx.field = "anchoredPosition";
        if (FieldCodec<Vector3>::read(r["anchoredPosition"], v3, ctx))
          rt->setAnchoredPosition3D(v3);
        else
          ctx.error("expected [x, y] or [x, y, z]");
      }
      read2("offsetMin", [&](Vector2 a) { rt->setOffsetMin(a); });
      read2("offsetMax", [&](Vector2 a) { rt->setOffsetMax(a); });
      for (auto it = r.begin(); it != r.end(); ++it) {
        static const char* keys[] = {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition", "offsetMin", "offsetMax"};
        if (std::none_of(std::begin(keys), std::end(keys), [&](const char* k) { return it.key() == k; }))
          error(path, "unknown rect key '" + it.key() + "'");
      }
    }
  }
  Vector3 v;
  if (j.contains("position")) {
    ctx.field = "position";
    if (FieldCodec<Vector3>::read(j["position"], v, ctx)) {
      // On a rect object 'position' sets the same property as the rect's "anchoredPosition". It
      // runs later, so it wins when an entry has both.
      if (auto* rt = go.rectTransform())
        rt->setAnchoredPosition3D(v);
      else
        t.setLocalPosition(v);
    } else {
      ctx.error("expected [x, y] or [x, y, z]");
    }
  }
  if (j.contains("rotation")) {
    ctx.field = "rotation";
    if (FieldCodec<Vector3>::read(j["rotation"], v, ctx))
      t.setLocalEulerAngles(v);
    else
      ctx.error("expected [x, y, z] in degrees");
  }
  if (j.contains("scale")) {
    ctx.field = "scale";
    float s = 1;
    // A single number scales all axes alike: 2 gives (2, 2, 2).
    if (j["scale"].is_number()) {
      if (jsonToFloat(j["scale"], s))
        t.setLocalScale({s, s, s});
      else
        ctx.error("expected a number or [x, y, z]");
    } else if (FieldCodec<Vector3>::read(j["scale"], v, ctx)) {
      // With two elements z is set to 1, so [2, 3] gives (2, 3, 1) and depth is not scaled.
      if (j["scale"].size() == 2) v.z = 1;
      t.setLocalScale(v);
    } else {
      ctx.error("expected a number or [x, y, z]");
    }
  }
  // Errors reported through ctx are counted separately from those sent to error(), and join the
  // total here.
  errors_ += ctx.errors;
}

void ObjectBuilder::readField(Component& c, const std::string& fieldName, const nlohmann::json& value,
                              const std::string& path) {
  const TypeInfo& type = c.type();
  const FieldInfo* f = type.findField(fieldName);
  if (!f) {
    error(path, "type " + type.name + " has no field '" + fieldName + "'");
    return;
  }
  LoadContext ctx{file_, path, fieldName};
  GameObject* scope = nullptr;  // resolved against this builder's roots
  // An object reference is queued instead of looked up, since its path may name an object that is
  // built later.
  ctx.deferObject = [this, scope, path](const std::string& refPath, std::function<void(GameObject*)> assign) {
    refs_.push_back({scope, refPath, std::move(assign), path});
  };
  if (!f->read(c, value, ctx)) ctx.error("expected a " + f->kind + ", got " + value.dump());
  errors_ += ctx.errors;
}

// Each valid entry calls addComponent, also on a template instance; a component the template
// already has is changed through 'fields' instead. A bad entry is skipped and the rest still
// apply.
void ObjectBuilder::applyComponents(GameObject& go, const nlohmann::json& list, const std::string& path) {
  if (!list.is_array()) {
    error(path, "'components' must be an array");
    return;
  }
  for (const auto& entry : list) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      error(path, "a component entry needs a \"type\"");
      continue;
    }
    std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (!type) {
      error(path, "unknown component type '" + typeName + "'");
      continue;
    }
    if (!type->create) {
      error(path, "component type '" + typeName + "' cannot be created");
      continue;
    }
    Component* c = go.addComponent(*type);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() == "type" || it.key() == "comment") continue;
      // "enabled" belongs to the component itself and is handled before the field lookup, so it
      // never reaches readField.
      if (it.key() == "enabled") {
        if (it.value().is_boolean())
          c->setEnabled(it.value().get<bool>());
        else
          error(path, "'enabled' must be true or false");
        continue;
      }
      readField(*c, it.key(), it.value(), path + " (" + typeName + ")");
    }
  }
}

// Works in two steps: find the target of each override, then apply them. One that fails is
// reported and skipped without stopping the others.
void ObjectBuilder::applyFieldOverrides(GameObject& go, const nlohmann::json& fields, const std::string& path,
                                        int depth) {
  // {"Type.field": value, "child/path:Type.field": value, "child/path:key": value}, where a key is one of an
  // object entry's own (name, rect, components, ...).
  if (!fields.is_object()) {
    error(path, "'fields' must be an object");
    return;
  }
  struct Override {
    GameObject* target;
    std::string targetPath;
    std::string what;  // "Type.field" or an entry key
    std::string key;
    // Points into the caller's 'fields' JSON, which outlives this list.
    const nlohmann::json* value;
  };
  // Every object is looked up before anything changes, so that a child renamed
  // here is still found by the name the template gives it.
  std::vector<Override> overrides;
  // nlohmann::json keeps object keys sorted by default, so overrides apply in key order and not in
  // the order written: "Boss:tag" comes before "name".
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string& key = it.key();
    // The first colon splits the key: "Body/Arm:Lamp.range" gives the child path "Body/Arm" and
    // the rest "Lamp.range". Without a colon the override is for the instance's root.
    size_t colon = key.find(':');
    if (colon == std::string::npos) {
      overrides.push_back({&go, path, key, key, &it.value()});
      continue;
    }
    std::string childPath = key.substr(0, colon);
    GameObject* target = go.findChild(childPath);
    if (!target) {
      error(path, "no child '" + childPath + "' for field override '" + key + "'");
      continue;
    }
    overrides.push_back({target, path + "/" + childPath, key.substr(colon + 1), key, &it.value()});
  }
  for (const Override& o : overrides) {
    size_t dot = o.what.find('.');
    if (dot == std::string::npos) {
      if (!isOverridableKey(o.what)) {
        error(path, "field override '" + o.key + "' must be \"Type.field\" or an object key (name, tag, layer, active, " +
                        "position, rotation, scale, rect, components, children)");
        continue;
      }
      // Wraps the value as a one-key entry, such as {"tag": "Enemy"}, and applies it like any
      // other entry. The depth goes up because a "children" or "fields" value can recurse from
      // here.
      applyEntry(*o.target, nlohmann::json{{o.what, *o.value}}, o.targetPath, depth + 1);
      continue;
    }
    // The text before the first dot is the type and the remainder the field. An unknown type and a
    // component the object lacks end in the same error.
    const TypeInfo* type = TypeRegistry::global().find(o.what.substr(0, dot));
    Component* c = type ? o.target->getComponent(*type) : nullptr;
    if (!c) {
      error(o.targetPath, "no component " + o.what.substr(0, dot) + " for field override '" + o.key + "'");
      continue;
    }
    // References set by an override are queued in this builder, so "." means the root of the outer
    // tree and not that of the template instance.
    readField(*c, o.what.substr(dot + 1), *o.value, o.targetPath);
  }
}

// Must run while the built objects are alive and before they are attached, so that their
// references are set when they become active.
void ObjectBuilder::resolve(const std::vector<GameObject*>& roots, bool sceneScope) {
  for (PendingRef& r : refs_) {
    GameObject* found = nullptr;
    const std::string& p = r.path;
    if (!sceneScope) {
      GameObject* root = roots.empty() ? nullptr : roots.front();
      // Paths start below the root and leave out its name; "." or an empty path is the root
      // itself. Only the first entry of `roots` is used.
      found = (p == "." || p.empty()) ? root : (root ? root->findChild(p) : nullptr);
    } else {
      // "Canvas/Menu/Play" looks for a root named "Canvas" and then for its child "Menu/Play";
      // "Canvas" alone is the root. The first root with that name settles the search, even if the
      // child is missing there and a later root of the same name has it.
      size_t slash = p.find('/');
      std::string first = p.substr(0, slash);
      for (GameObject* root : roots)
        if (root->name() == first) {
          found = slash == std::string::npos ? root : root->findChild(p.substr(slash + 1));
          break;
        }
    }
    if (!found) error(r.where, "reference '" + p + "' does not name an object");
    r.assign(found);
  }
  // Emptied so that a second call does not assign the same references again.
  refs_.clear();
}

// --- copying and attaching ---------------------------------------------------

namespace {
void copyTransform(const Transform& from, Transform& to) {
  to.setLocalRotation(from.localRotation());
  to.setLocalScale(from.localScale());
  // Layout values are copied only between two rects, where the anchored position takes the place
  // of the local one. copyShape creates the copy with the same kind of transform as its source.
  auto* fr = from.isRect() ? static_cast<const RectTransform*>(&from) : nullptr;
  auto* tr = to.isRect() ? static_cast<RectTransform*>(&to) : nullptr;
  if (fr && tr) {
    tr->setAnchorMin(fr->anchorMin());
    tr->setAnchorMax(fr->anchorMax());
    tr->setPivot(fr->pivot());
    tr->setSizeDelta(fr->sizeDelta());
    tr->setAnchoredPosition3D(fr->anchoredPosition3D());
  } else {
    to.setLocalPosition(from.localPosition());
  }
}

// First pass of copyTree: creates objects and components, notes each original with its copy in
// `map`, and lists in `comps` the components whose fields are still to be copied.
std::unique_ptr<GameObject> copyShape(const GameObject& from, RemapContext& map,
                                      std::vector<std::pair<const Component*, Component*>>& comps) {
  auto to = GameObject::createDetached(from.name(), from.rectTransform() != nullptr);
  to->setTag(from.tag());
  to->setLayer(from.layer());
  to->setActive(from.activeSelf());
  copyTransform(from.transform(), to->transform());
  map.pairs.emplace_back(&from, to.get());
  // The component loop below skips the transform, so its pair is added here; without it a
  // reference to a transform would have no entry in the map.
  map.pairs.emplace_back(&from.transform(), &to->transform());
  const auto& src = from.components();
  // Starts at 1 because the first component is the transform, which the new object already has.
  for (size_t i = 1; i < src.size(); ++i) {
    const Component& c = *src[i];
    // A component whose type cannot be created is left out of the copy and gets no pair.
    if (!c.type().create) continue;
    Component* n = to->addComponent(c.type());
    n->setEnabled(c.enabled());
    map.pairs.emplace_back(&c, n);
    comps.emplace_back(&c, n);
  }
  for (const auto& child : from.children()) to->appendDetachedChild(copyShape(*child, map, comps));
  return to;
}
}  // namespace

std::unique_ptr<GameObject> copyTree(const GameObject& original) {
  RemapContext map;
  std::vector<std::pair<const Component*, Component*>> comps;
  auto tree = copyShape(original, map, comps);
  // Fields are copied only after the whole shape exists, since a field early in the tree may refer
  // to an object further down. The pairs are put in order of the original's address before the
  // first field copy is handed the map.
  std::sort(map.pairs.begin(), map.pairs.end());
  for (auto& [from, to] : comps)
    for (const FieldInfo* f : from->type().allFields()) f->copy(*from, *to, map);
  return tree;
}

// Takes ownership and returns a plain pointer to the root, which stays valid because the object
// itself does not move. `scene` is ignored when there is a parent. In both branches the activity
// refresh comes last, so whatever it sets off finds the parent, scene and owning list already in
// place.
GameObject* attachTree(std::unique_ptr<GameObject> tree, Transform* parent, Scene* scene) {
  GameObject* go = tree.get();
  World::current().structureChanged();
  if (parent) {
    GameObject& p = parent->gameObject();
    go->parent_ = &p;
    go->transform().parentChanged();
    Transform::setSceneRecursive(*go, p.scene());
    p.children_.push_back(std::move(tree));
    go->refreshActiveInHierarchy(p.activeInHierarchy());
  } else {
    Scene* s = scene ? scene : &World::current().scenes().activeScene();
    go->parent_ = nullptr;
    go->transform().parentChanged();
    Transform::setSceneRecursive(*go, s);
    s->roots_.push_back(std::move(tree));
    // A root has no parent that could switch it off, so only its own flag counts.
    go->refreshActiveInHierarchy(true);
  }
  return go;
}

// --- templates ---------------------------------------------------------------

std::string Template::name() const {
  // Falls back to the last part of the path when the JSON gives no name: "ui/Button" becomes
  // "Button", and a path without a slash is used whole.
  if (root_.is_object() && root_.contains("name") && root_["name"].is_string()) return root_["name"].get<std::string>();
  size_t slash = path().rfind('/');
  return slash == std::string::npos ? path() : path().substr(slash + 1);
}

GameObject* Template::instantiate(Transform* parent) const {
  ObjectBuilder builder(file_);
  auto tree = builder.build(root_);
  // The scope is the new tree alone, so a template's references cannot reach objects already in
  // the scene. With a null parent the tree becomes a root of the active scene.
  builder.resolve({tree.get()}, false);
  return attachTree(std::move(tree), parent, nullptr);
}

GameObject* Instantiate(const Template* original, Transform* parent) {
  return original ? original->instantiate(parent) : nullptr;
}

}  // namespace engine
