// Which regular files the folders under some roots hold, each folder read
// once, when first asked about: one directory listing instead of a `stat`
// per file looked for in every root (a development build has two roots, and
// most of its files are in the second). Paths are relative to the roots,
// with "/" between folders.
//
// A folder is known as it was when it was read. `find` answers from that
// alone, so a file added later is not in it: a caller that must see files
// added while it runs looks on disk when `find` finds nothing
// (Resources::findFile does). A file removed later is still named, and
// reading it fails as it would have a moment after any lookup.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class FolderIndex {
 public:
  FolderIndex() = default;
  explicit FolderIndex(std::vector<std::string> roots) : roots_(std::move(roots)) {}

  const std::vector<std::string>& roots() const { return roots_; }

  // The first root whose folder held `relative` as a regular file (or a
  // link to one) when that folder was read; -1 when none did, or when
  // `relative` is empty, absolute or climbs out with "..".
  int find(const std::string& relative);

  // Forgets every folder read (they are read again when next asked about).
  void forget() { folders_.clear(); }

 private:
  using Names = std::unordered_set<std::string>;
  const Names& folder(size_t root, const std::string& dir);

  std::vector<std::string> roots_;
  std::unordered_map<std::string, Names> folders_;  // "<root index>:<dir>"
};

}  // namespace engine
