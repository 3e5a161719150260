#include "engine/core/ScenePictures.hpp"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.hpp"

namespace engine {

namespace {
// A scene of the game names a few hundred files at most; a walk that finds
// more than this has wandered into content it does not draw.
constexpr size_t kMostFiles = 2000;

struct Walk {
  const std::vector<std::string>& roots;
  std::set<std::string> seen;  // JSON files read and picture files found
  std::vector<std::string> pictures;

  void file(const std::string& path) {
    if (seen.size() >= kMostFiles || !seen.insert(path).second) return;
    std::string text;
    if (!Resources::readFile(path, text)) return;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_discarded()) value(j);
  }

  void value(const nlohmann::json& j) {
    if (j.is_string()) {
      name(j.get_ref<const std::string&>());
    } else if (j.is_object() || j.is_array()) {
      for (const auto& item : j) value(item);
    }
  }

  // Resource paths are short and have no spaces; the rest (names, texts,
  // comments) are not looked up at all.
  void name(const std::string& s) {
    if (s.empty() || s.size() > 200 || s.find_first_of(" \t\n#:") != std::string::npos) return;
    if (std::string png = Resources::findFileIn(roots, s + ".png"); !png.empty()) {
      if (seen.size() < kMostFiles && seen.insert(png).second) pictures.push_back(png);
      return;
    }
    if (std::string json = Resources::findFileIn(roots, s + ".json"); !json.empty()) file(json);
  }
};
}  // namespace

std::vector<std::string> scenePictureFiles(const std::vector<std::string>& roots, const std::string& scene) {
  Walk walk{roots, {}, {}};
  const std::string file = Resources::findFileIn(roots, "scenes/" + scene + ".json");
  if (!file.empty()) walk.file(file);
  return std::move(walk.pictures);
}

}  // namespace engine
