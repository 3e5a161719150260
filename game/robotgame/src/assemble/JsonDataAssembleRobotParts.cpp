/*
 * Parses a part file's text into a list of part records, tolerating damaged members instead of
 * rejecting the whole file. FromJson checks the root, then hands each object in the list to
 * readItem, which fills a default record through a MemberReader. The reader carries a description
 * of its place in the file, so each warning about a wrong member names the source and, inside the
 * list, the part index.
 */
#include "game/robotgame/src/assemble/JsonDataAssembleRobotParts.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.hpp"
#include "engine/core/Log.hpp"

using nlohmann::json;

ItemData::ItemData(std::string _type, std::string _libname, std::string _name, int _layername,
                   std::vector<std::string> _mclist, float _width, float _height, float _offx, float _offy,
                   float _x, float _y, float _scalex, float _scaley, float _rotation)
    : type(std::move(_type)),
      libname(std::move(_libname)),
      name(std::move(_name)),
      layername(_layername),
      mclist(std::move(_mclist)),
      width(_width),
      height(_height),
      offx(_offx),
      offy(_offy),
      x(_x),
      y(_y),
      scalex(_scalex),
      scaley(_scaley),
      rotation(_rotation) {}

namespace {

// The board builds one step per layer up to the highest layer named, so a
// part file's layers stop well short of what would fill memory: a robot
// is built in a handful of steps.
constexpr int MaxLayer = 100;

// Reads one member into its field; absent leaves the field as it is, a
// member of the wrong kind is reported and leaves it as it is too.
class MemberReader {
 public:
  // Keeps only a reference to the JSON object, so that object must outlive the reader; the
  // description is copied.
  MemberReader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

  void text(const char* key, std::string& out) {
    const json* v = find(key);
    if (!v) return;
    if (v->is_string()) out = v->get<std::string>();
    else wrongKind(key, "a text");
  }
  void number(const char* key, float& out) {
    const json* v = find(key);
    if (!v) return;
    // Within float's range: 1e300 would be an infinite place on the board.
    if (!engine::jsonToFloat(*v, out)) wrongKind(key, "a number a float can hold");
  }
  void integer(const char* key, int& out, int hi) {
    const json* v = find(key);
    if (!v) return;
    // Only the upper end is limited: zero and negative layers pass through, and the board skips
    // them. A layername of 101 exceeds MaxLayer and is reported.
    if (!engine::jsonToInt(*v, out, std::numeric_limits<int>::min(), hi))
      wrongKind(key, "a whole number up to " + std::to_string(hi));
  }
  void texts(const char* key, std::vector<std::string>& out) {
    const json* v = find(key);
    if (!v) return;
    if (!v->is_array()) {
      wrongKind(key, "a list of texts");
      return;
    }
    // Entries that are not texts are dropped without a warning, so the result can be shorter than
    // the file's list.
    for (const json& e : *v)
      if (e.is_string()) out.push_back(e.get<std::string>());
  }

 private:
  const json* find(const char* key) const {
    auto it = object_.find(key);
    // An explicit null counts as absent, so it gives no warning.
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
  }
  void wrongKind(const char* key, const std::string& expected) const {
    engine::Log::warning("JsonDataAssembleRobotParts: " + where_ + " \"" + key + "\" is not " + expected +
                         "; it stays empty");
  }
  const json& object_;
  std::string where_;
};

ItemData readItem(const json& j, const std::string& where) {
  ItemData d;
  MemberReader r(j, where);
  r.text("type", d.type);
  r.text("libname", d.libname);
  r.text("name", d.name);
  r.integer("layername", d.layername, MaxLayer);
  r.texts("mclist", d.mclist);
  r.number("width", d.width);
  r.number("height", d.height);
  r.number("offx", d.offx);
  r.number("offy", d.offy);
  r.number("x", d.x);
  r.number("y", d.y);
  r.number("scalex", d.scalex);
  r.number("scaley", d.scaley);
  r.number("rotation", d.rotation);
  return d;
}

}  // namespace

bool JsonDataAssembleRobotParts::FromJson(const std::string& text, JsonDataAssembleRobotParts& out,
                                          const std::string& source) {
  // Cleared before parsing, so a failed read leaves no parts from an earlier call.
  out = JsonDataAssembleRobotParts{};
  // The false turns exceptions off: malformed text gives a discarded value, which the next check
  // catches.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log::error("JsonDataAssembleRobotParts: " + source + " is not a JSON object; no parts read");
    return false;
  }
  MemberReader r(root, source);
  r.text("name", out.name);
  auto list = root.find("mclist");
  // A file without a list is still a successful read with zero parts; false is kept for a bad
  // root.
  if (list == root.end() || list->is_null()) return true;
  if (!list->is_array()) {
    engine::Log::warning("JsonDataAssembleRobotParts: " + source + " \"mclist\" is not a list; no parts read");
    return true;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const json& e = (*list)[i];
    // The index counts from 0 over the file's entries, skipped ones included. If entry 1 is not an
    // object, entry 2 is still logged as part 2 though it is stored at position 1.
    std::string where = source + " part " + std::to_string(i);
    if (!e.is_object()) {
      engine::Log::warning("JsonDataAssembleRobotParts: " + where + " is not an object; skipped");
      continue;
    }
    out.mclist.push_back(readItem(e, where));
  }
  return true;
}
