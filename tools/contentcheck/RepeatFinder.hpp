// Finds content that copies itself: pieces of JSON of more than a few dozen
// lines that differ from each other in only a few of their values. Such a
// piece belongs in a template, and the places that use it instance the
// template with their own few values as overrides.
//
// Sizes are counted the same whatever a file's layout: `lineCount` is the
// number of lines a piece takes written one value to a line. Two whole files
// that resemble each other are no finding (two enemies, two part lists:
// separate assets of one kind), and neither are the pieces that correspond
// inside two copies (a copied panel is one finding, not one per widget).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace contentcheck {

// Lines of `v` written one value to a line (an empty object or array is one).
int lineCount(const nlohmann::json& v);
// Scalar values in `v`; an empty object or array counts as one.
int valueCount(const nlohmann::json& v);
// Values that differ between `a` and `b`: object members are matched by key,
// array elements by position; what only one side has counts all its values,
// and so does a member whose kind differs. Counting may stop once past `limit`.
int differingValues(const nlohmann::json& a, const nlohmann::json& b, int limit = 1 << 30);

struct Piece {
  std::string file;
  std::string path;  // object names and keys from the file's top; "" is the whole file
  int lines = 0;
  int values = 0;
};

// Pieces that repeat one another, directly or through a third.
struct RepeatGroup {
  std::vector<Piece> pieces;  // in the order of the files and of each file
  int mostDiffering = 0;      // the most values two of them that repeat each other differ in
};

struct RepeatRules {
  int minLines = 50;                   // smaller pieces may repeat as they like
  double maxDifferingShare = 1.0 / 3;  // with more of its values changed a piece is another thing
};

class RepeatFinder {
 public:
  explicit RepeatFinder(RepeatRules rules = {}) : rules_(rules) {}
  void add(const std::string& file, const nlohmann::json& root);
  std::vector<RepeatGroup> groups() const;

 private:
  struct Node {
    Piece piece;
    const nlohmann::json* value;
    std::vector<size_t> enclosing;  // indices of the nodes around it, outermost first
  };
  void walk(const nlohmann::json& v, const std::string& file, const std::string& path, std::vector<size_t>& enclosing);
  bool similar(const Node& a, const Node& b, int& differing) const;

  RepeatRules rules_;
  std::deque<nlohmann::json> roots_;  // the nodes point into these
  std::vector<Node> nodes_;
};

// One line about a group, naming every copy and what to do.
std::string describe(const RepeatGroup& g);

struct FolderReport {
  int files = 0;
  std::vector<std::string> problems;  // files that cannot be read as JSON
  std::vector<RepeatGroup> groups;
};
// Every "*.json" below `folder`, with paths relative to it.
FolderReport checkFolder(const std::string& folder, RepeatRules rules = {});

}  // namespace contentcheck
