/*
 * Reads the level rules from JSON text and looks up the rule of a class. LevelRules::parse stops
 * at the first error it reports and returns false, so `out` may be half filled then and must not
 * be used. What it accepts shapes the level check, which looks up each object's class through
 * find.
 */
#include "LevelRules.hpp"

#include <nlohmann/json.hpp>

using nlohmann::json;

// The pointer leads into `classes` and is valid only as long as that entry stays; null means the
// class is unknown.
const LevelClassRule* LevelRules::find(const std::string& cls) const {
  auto it = classes.find(cls);
  return it == classes.end() ? nullptr : &it->second;
}

namespace {
bool knownKind(const std::string& kind) {
  static const char* kinds[] = {"float", "int", "bool", "string", "object", "Vector2", "sprite"};
  for (const char* k : kinds)
    if (kind == k) return true;
  // At least one character must follow the prefix, so a bare "enum:" is refused.
  return kind.rfind("enum:", 0) == 0 && kind.size() > 5;
}

// A missing key is no error: a and b keep the defaults they came with.
bool pair(const json& j, const char* key, int& a, int& b, std::string& error) {
  if (!j.contains(key)) return true;
  const json& v = j[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) {
    error = std::string("'") + key + "' must be two whole numbers";
    return false;
  }
  a = v[0].get<int>();
  b = v[1].get<int>();
  return true;
}
}  // namespace

bool LevelRules::parse(const std::string& text, LevelRules& out, std::string& error) {
  out = LevelRules{};
  // Parsing without exceptions gives a discarded value for broken text, which the next line turns
  // into an error.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the level rules are not a JSON object";
    return false;
  }
  if (j.contains("themes")) {
    if (!j["themes"].is_array()) {
      error = "'themes' must be a list of names";
      return false;
    }
    for (const json& t : j["themes"])
      if (t.is_string()) out.themes.push_back(t.get<std::string>());
  }
  if (!pair(j, "gold", out.goldMin, out.goldMax, error) || !pair(j, "minSize", out.minWidth, out.minHeight, error))
    return false;
  if (!j.contains("classes") || !j["classes"].is_object()) {
    error = "the level rules need a \"classes\" object";
    return false;
  }
  for (auto it = j["classes"].begin(); it != j["classes"].end(); ++it) {
    const json& c = it.value();
    const std::string where = "class '" + it.key() + "'";
    if (!c.is_object()) {
      error = where + " must be an object";
      return false;
    }
    LevelClassRule rule;
    rule.enemy = c.value("enemy", false);
    rule.gold = c.value("gold", false);
    rule.breakable = c.value("breakable", false);
    // Only the word "one" has an effect; another text leaves the number free.
    rule.exactlyOne = c.value("count", std::string()) == "one";
    rule.forbidden = c.value("forbidden", std::string());
    if (c.contains("properties")) {
      for (auto p = c["properties"].begin(); p != c["properties"].end(); ++p) {
        // Refused here because the level check passes over a kind it does not know without a word.
        if (!p.value().is_string() || !knownKind(p.value().get<std::string>())) {
          error = where + " property '" + p.key() + "' has an unknown kind";
          return false;
        }
        rule.properties[p.key()] = p.value().get<std::string>();
      }
    }
    if (c.contains("required")) {
      for (const json& r : c["required"]) {
        // The properties must have been read before this, as each required name is looked up among
        // them.
        if (!r.is_string() || !rule.properties.count(r.get<std::string>())) {
          error = where + " requires a property it does not list";
          return false;
        }
        rule.required.push_back(r.get<std::string>());
      }
    }
    out.classes[it.key()] = std::move(rule);
  }
  return true;
}
