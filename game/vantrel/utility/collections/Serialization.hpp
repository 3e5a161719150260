// Storable wrappers that let the JSON layer write and read a list or a
// dictionary as one record:
//   Serialization<T>            {"target": [...]}
//   Serialization<TKey, TValue> {"keys": [...], "values": [...]}
// The dictionary itself is not stored; it is rebuilt from the two lists when
// the record is read, from as many pairs as the shorter list holds.
//
// Reading never throws: Read() logs a line and leaves the wrapper empty for
// text that is not JSON or members of the wrong kind.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

template <typename S>
bool readInto(const std::string& text, S& out);

template <typename... Ts>
class Serialization;

template <typename T>
class Serialization<T> {
 public:
  std::vector<T> target;

  Serialization() = default;
  explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
  std::vector<T> ToList() const { return target; }

  friend void to_json(nlohmann::json& j, const Serialization& s) { j = nlohmann::json{{"target", s.target}}; }
  friend void from_json(const nlohmann::json& j, Serialization& s) {
    s.target.clear();
    if (j.is_object() && j.contains("target") && !j["target"].is_null()) s.target = j["target"].template get<std::vector<T>>();
  }

  std::string Write() const { return nlohmann::json(*this).dump(); }
  // False (with a log line) when the text is not a stored list.
  bool Read(const std::string& text) { return readInto(text, *this); }
};

// Keys and values are listed in the dictionary's own order.
template <typename TKey, typename TValue>
class Serialization<TKey, TValue> {
 public:
  using Dictionary = std::map<TKey, TValue>;

  std::vector<TKey> keys;
  std::vector<TValue> values;
  Dictionary target;  // what the lists stand for; not stored itself

  Serialization() = default;
  explicit Serialization(Dictionary dict) : target(std::move(dict)) {}
  Dictionary ToDictionary() const { return target; }

  // Before writing: the two lists are made afresh from the dictionary.
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : target) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  // After reading: the dictionary holds the first n pairs, n being the length
  // of the shorter list. A key that comes again keeps its first value.
  void OnAfterDeserialize() {
    target.clear();
    size_t n = keys.size() < values.size() ? keys.size() : values.size();
    for (size_t i = 0; i < n; ++i) target.emplace(keys[i], values[i]);
  }

  friend void to_json(nlohmann::json& j, const Serialization& s) {
    Serialization copy = s;
    copy.OnBeforeSerialize();
    j = nlohmann::json{{"keys", copy.keys}, {"values", copy.values}};
  }
  friend void from_json(const nlohmann::json& j, Serialization& s) {
    s.keys.clear();
    s.values.clear();
    if (j.is_object()) {
      if (j.contains("keys") && !j["keys"].is_null()) s.keys = j["keys"].template get<std::vector<TKey>>();
      if (j.contains("values") && !j["values"].is_null()) s.values = j["values"].template get<std::vector<TValue>>();
    }
    s.OnAfterDeserialize();
  }

  std::string Write() const { return nlohmann::json(*this).dump(); }
  bool Read(const std::string& text) { return readInto(text, *this); }
};

template <typename S>
bool readInto(const std::string& text, S& out) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::warning("Serialization: not a stored record: " + text.substr(0, 80));
    out = S();
    return false;
  }
  try {
    out = j.template get<S>();
    return true;
  } catch (const nlohmann::json::exception& e) {
    engine::Log::warning(std::string("Serialization: ") + e.what());
    out = S();
    return false;
  }
}
