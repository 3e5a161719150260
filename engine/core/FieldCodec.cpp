/*
 * Converts JSON values into component fields and back, and holds the error reporting and pointer
 * remapping that the codecs share. A reader returns false when the JSON has the wrong shape, and
 * sends more detailed messages through LoadContext::error. Object references are not resolved
 * during the read: they go to ctx.deferObject with the address of their slot, so the field must
 * stay where it is until the assignment runs. When a tree is copied, RemapContext::remap swaps
 * each old pointer for its new one.
 */
#include "engine/core/FieldCodec.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

void LoadContext::error(const std::string& message) {
  ++errors;
  if (quiet) return;
  // Gives, for example, "menu.json: Root/Play: field 'speed': message"; an empty object path or
  // field name is left out.
  std::string where = file.empty() ? std::string("<memory>") : file;
  if (!objectPath.empty()) where += ": " + objectPath;
  if (!field.empty()) where += ": field '" + field + "'";
  Log::error(where + ": " + message);
}

Object* RemapContext::remap(const Object* o) const {
  if (!o) return nullptr;
  // The binary search needs pairs sorted by key; out of order, it could miss an entry and leave
  // the copy pointing into the old tree.
  auto it = std::lower_bound(pairs.begin(), pairs.end(), o,
                             [](const std::pair<const Object*, Object*>& p, const Object* key) { return p.first < key; });
  if (it != pairs.end() && it->first == o) return it->second;
  return const_cast<Object*>(o);
}

// Elements the array does not give keep the caller's values: [1, 2] read into a Vector3 leaves its
// z at the preset 0.
bool readFloats(const json& j, float* out, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  float read[4] = {0, 0, 0, 0};
  // The local buffer holds four floats, so a longer array is refused whatever maxCount allows.
  if (j.size() > 4) return false;
  for (size_t i = 0; i < j.size(); ++i)
    if (!jsonToFloat(j[i], read[i])) return false;
  for (size_t i = 0; i < j.size(); ++i) out[i] = read[i];  // all or nothing
  return true;
}

bool FieldCodec<Color>::read(const json& j, Color& v, LoadContext&) {
  if (j.is_string()) return Color::parseHex(j.get<std::string>().c_str(), v);
  // Alpha is preset to 1, so [1, 0, 0] reads as an opaque red.
  float f[4] = {1, 1, 1, 1};
  if (!readFloats(j, f, 3, 4)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

bool FieldCodec<LayerMask>::read(const json& j, LayerMask& v, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // Negative masks are the same 32 bits written as a signed number (-1: every layer).
    int64_t n = 0;
    // The range joins the signed and unsigned 32-bit ranges: -2 and 4294967294 both become
    // 0xFFFFFFFE.
    if (!jsonToInt64(j, n, INT32_MIN, UINT32_MAX)) return false;
    v.value = static_cast<uint32_t>(n);
    return true;
  }
  if (!j.is_array()) return false;
  uint32_t mask = 0;
  for (const json& e : j) {
    if (!e.is_string()) return false;
    int layer = Layers::nameToLayer(e.get<std::string>());
    if (layer < 0) {
      ctx.error("unknown layer '" + e.get<std::string>() + "'");
      // An unknown name costs only its own bit; the other layers still count and the read
      // succeeds.
      continue;
    }
    // Names on layers 0 and 5 give 1 | 32 = 33.
    mask |= 1u << layer;
  }
  v.value = mask;
  return true;
}

json FieldCodec<Ref<GameObject>>::write(const Ref<GameObject>& v) {
  GameObject* go = v.get();
  return go ? json(go->name()) : json(nullptr);
}

bool FieldCodec<PersistentCall>::read(const json& j, PersistentCall& v, LoadContext& ctx) {
  // {"target": "path", "call": "Type.Method"} or "Type.Method" for a static operation.
  std::string call;
  if (j.is_string()) {
    call = j.get<std::string>();
  } else if (j.is_object() && j.contains("call") && j["call"].is_string()) {
    call = j["call"].get<std::string>();
    if (j.contains("target")) {
      if (!FieldCodec<Ref<GameObject>>::read(j["target"], v.target, ctx)) return false;
    }
    // At most one argument: {"object": path}, {"number": 2.5} or {"string": "text"}.
    int given = 0;
    if (j.contains("object")) {
      ++given;
      v.argument.kind = CallArgumentKind::Object;
      if (!FieldCodec<Ref<GameObject>>::read(j["object"], v.argument.object, ctx)) return false;
    }
    if (j.contains("number")) {
      ++given;
      if (!j["number"].is_number()) return false;
      v.argument.kind = CallArgumentKind::Number;
      v.argument.number = j["number"].get<double>();
    }
    if (j.contains("string")) {
      ++given;
      if (!j["string"].is_string()) return false;
      v.argument.kind = CallArgumentKind::String;
      v.argument.text = j["string"].get<std::string>();
    }
    if (given > 1) {
      ctx.error("a binding passes one argument at most ('object', 'number' or 'string')");
      return false;
    }
  } else {
    return false;
  }
  // Splits at the last dot, so "A.B.Open" gives type "A.B" and method "Open". "Menu." leaves the
  // method empty and is refused below.
  size_t dot = call.rfind('.');
  if (dot == std::string::npos) {
    v.method = call;
  } else {
    v.typeName = call.substr(0, dot);
    v.method = call.substr(dot + 1);
  }
  return !v.method.empty();
}

json FieldCodec<PersistentCall>::write(const PersistentCall& v) {
  json out;
  out["call"] = v.typeName.empty() ? v.method : v.typeName + "." + v.method;
  if (GameObject* go = v.target.get()) out["target"] = go->name();
  switch (v.argument.kind) {
    case CallArgumentKind::Object: {
      GameObject* a = v.argument.object.get();
      // A null object is still written, so reading it back keeps the kind Object instead of None.
      out["object"] = a ? json(a->name()) : json(nullptr);
      break;
    }
    case CallArgumentKind::Number: out["number"] = v.argument.number; break;
    case CallArgumentKind::String: out["string"] = v.argument.text; break;
    case CallArgumentKind::None: break;
  }
  return out;
}

}  // namespace engine
