// Content by resource path ("vantrel/Bomb", "robot/leg", "scenes/Main").
// Files are looked up in the content roots in order: the source content
// folder first, then the folder the art build writes into. A missing
// resource returns nullptr and logs once; callers choose the fallback.
//
// Lookups read each folder of the roots once (FolderIndex) instead of
// asking the disk for every file in every root; a file not in the folders
// as read is looked for on disk, so one added while the game runs (a
// developer's new picture) is still found.
//
// The roots and the loaded assets belong to the current world: a fresh world
// has no roots until it is given them, and loads every asset again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FolderIndex;

class Resources {
 public:
  static void setRoots(std::vector<std::string> roots);
  static const std::vector<std::string>& roots();
  // The index of the roots' folders that findFile answers from; others that
  // check many files at once (engine::checkDrawnArt) share what it read.
  static FolderIndex& folderIndex();
  // First root that holds `relative`, joined with it; "" when none does.
  static std::string findFile(const std::string& relative);
  // The same lookup in the roots given; it reads no world, so another
  // thread may use it with a copy of the roots.
  static std::string findFileIn(const std::vector<std::string>& roots, const std::string& relative);
  static bool readFile(const std::string& fullPath, std::string& out);

  // Template files other than ".json" (Tiled maps, ".tmj") are turned into
  // the template form by a converter that the game registers (once, for
  // every world).
  using TemplateConverter = std::function<bool(const std::string& text, const std::string& resourcePath,
                                               nlohmann::json& out, std::string& error)>;
  static void registerTemplateFormat(const std::string& extension, TemplateConverter converter);
  static const std::vector<std::pair<std::string, TemplateConverter>>& templateFormats();

  // Logs "Resources: missing <kind> '<path>'" the first time only.
  static void reportMissing(const std::string& kind, const std::string& path);

  // Forgets every loaded asset and every folder read (tests that write
  // content files).
  static void clearCache();
};

}  // namespace engine
