/*
 * Finds JSON objects that are repeated with few changes, within one file or across a folder.
 * checkFolder() parses the files and passes them to add(), whose walk() records large objects as
 * nodes together with the nodes around them. groups() then compares the nodes pairwise, drops what
 * a larger repeat already explains and joins the rest into groups. It must run after the last
 * add(), since it sees only the nodes recorded so far.
 */
#include "tools/contentcheck/RepeatFinder.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <utility>

namespace contentcheck {

using nlohmann::json;

// Counts lines as if each plain value and each bracket had its own, whatever the file's layout:
// {"a": 1, "b": [2, 3]} gives 2 + 1 + 4 = 7. An empty object or array takes one.
int lineCount(const json& v) {
  if (!v.is_structured() || v.empty()) return 1;
  int lines = 2;  // the opening and the closing bracket
  for (const auto& e : v) lines += lineCount(e);
  return lines;
}

int valueCount(const json& v) {
  if (!v.is_structured() || v.empty()) return 1;
  int n = 0;
  for (const auto& e : v) n += valueCount(e);
  return n;
}

// The result is exact up to limit; above it, counting may stop early and the number only says "too
// many". A renamed key counts on both sides: {"x": 1, "y": 2} against {"x": 1, "z": 3} gives 2.
int differingValues(const json& a, const json& b, int limit) {
  if (a.is_object() && b.is_object()) {
    int d = 0;
    for (auto it = a.begin(); it != a.end() && d <= limit; ++it) {
      auto other = b.find(it.key());
      d += other == b.end() ? valueCount(it.value()) : differingValues(it.value(), *other, limit - d);
    }
    for (auto it = b.begin(); it != b.end() && d <= limit; ++it)
      if (!a.contains(it.key())) d += valueCount(it.value());
    return d;
  }
  // Elements are compared by position, so an insertion at the front shifts the rest: [1, 2, 3]
  // against [0, 1, 2, 3] gives 3 + 1 = 4.
  if (a.is_array() && b.is_array()) {
    int d = 0;
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common && d <= limit; ++i) d += differingValues(a[i], b[i], limit - d);
    for (size_t i = common; i < a.size(); ++i) d += valueCount(a[i]);
    for (size_t i = common; i < b.size(); ++i) d += valueCount(b[i]);
    return d;
  }
  // Values of different shape share nothing, so the larger one counts in full: 5 against [1, 2, 3]
  // gives 3.
  if (a.is_structured() || b.is_structured()) return std::max(valueCount(a), valueCount(b));
  return a == b ? 0 : 1;
}

namespace {
// An element's label: its object name where it has one, else its index.
std::string elementLabel(const json& e, size_t i) {
  if (e.is_object()) {
    auto name = e.find("name");
    // The leading slash tells walk() that this is a name and not an index.
    if (name != e.end() && name->is_string()) return "/" + name->get<std::string>();
  }
  std::string label = "[";
  label += std::to_string(i);
  label += ']';
  return label;
}

std::string join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "/" + key; }
}  // namespace

void RepeatFinder::add(const std::string& file, const json& root) {
  // The nodes point into this copy, not into the caller's document, so the elements of roots_ must
  // keep their addresses while more files are added.
  roots_.push_back(root);
  std::vector<size_t> enclosing;
  walk(roots_.back(), file, "", enclosing);
}

void RepeatFinder::walk(const json& v, const std::string& file, const std::string& path,
                        std::vector<size_t>& enclosing) {
  if (!v.is_structured()) return;
  bool counted = v.is_object() && lineCount(v) > rules_.minLines;
  if (counted) {
    // The enclosing list is taken before the node's own index joins it, so it names only the nodes
    // around it, outermost first.
    nodes_.push_back({{file, path, lineCount(v), valueCount(v)}, &v, enclosing});
    enclosing.push_back(nodes_.size() - 1);
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!it.value().is_array()) {
      if (v.is_object()) walk(it.value(), file, join(path, it.key()), enclosing);
      continue;
    }
    // A scene's objects and an object's children read as paths of names.
    bool objects = v.is_object() && (it.key() == "objects" || it.key() == "children");
    // With these two keys left out, an Icon among the children of a Panel becomes "Panel/Icon"; an
    // unnamed element of another list becomes "items[0]". The object test comes first because
    // key() throws on an array's iterator.
    std::string base = objects ? path : (v.is_object() ? join(path, it.key()) : path);
    for (size_t i = 0; i < it.value().size(); ++i) {
      std::string label = elementLabel(it.value()[i], i);
      std::string at = label[0] == '/' ? (base.empty() ? label.substr(1) : base + label) : base + label;
      walk(it.value()[i], file, at, enclosing);
    }
  }
  // Without this, the siblings that follow would seem to lie inside this object.
  if (counted) enclosing.pop_back();
}

bool RepeatFinder::similar(const Node& a, const Node& b, int& differing) const {
  // The share is taken of the larger piece and rounded down: a share of 0.25 with 10 and 9 values
  // allows 2.
  int limit = static_cast<int>(rules_.maxDifferingShare * std::max(a.piece.values, b.piece.values));
  if (std::abs(a.piece.values - b.piece.values) > limit) return false;  // at least that many differ
  differing = differingValues(*a.value, *b.value, limit);
  return differing <= limit;
}

std::vector<RepeatGroup> RepeatFinder::groups() const {
  struct Pair {
    size_t a, b;
    int differing;
  };
  std::vector<Pair> pairs;
  std::set<std::pair<size_t, size_t>> similarPairs;
  for (size_t i = 0; i < nodes_.size(); ++i)
    for (size_t j = i + 1; j < nodes_.size(); ++j) {
      // walk() records an object before what it contains, so only the lower index i can enclose j,
      // and one direction is enough to test.
      const std::vector<size_t>& around = nodes_[j].enclosing;
      if (std::find(around.begin(), around.end(), i) != around.end()) continue;  // a piece of itself
      int differing = 0;
      if (!similar(nodes_[i], nodes_[j], differing)) continue;
      pairs.push_back({i, j, differing});
      // Stored with the smaller index first; the lookup in finding orders its pair the same way.
      similarPairs.insert({i, j});
    }
  // A pair is a finding of its own unless it is two whole files or it lies
  // inside a pair that repeats (the same widget in two copies of a panel).
  auto finding = [&](const Pair& p) {
    if (nodes_[p.a].piece.path.empty() && nodes_[p.b].piece.path.empty()) return false;
    // Each side lists the piece and everything around it, and any other similar combination makes
    // this pair part of a larger repeat. Two whole files count as such a combination too. An
    // ancestor common to both sides does no harm, as no node is paired with itself.
    std::vector<size_t> left = nodes_[p.a].enclosing, right = nodes_[p.b].enclosing;
    left.push_back(p.a);
    right.push_back(p.b);
    for (size_t x : left)
      for (size_t y : right)
        if ((x != p.a || y != p.b) && similarPairs.count({std::min(x, y), std::max(x, y)})) return false;
    return true;
  };
  // Every similar pair joins its pieces into one group; a group is reported
  // when one of its pairs is a finding.
  std::vector<size_t> parent(nodes_.size());
  // Each node starts as a group of its own, and root() follows the parents to the group's
  // representative, shortening the path on the way.
  for (size_t i = 0; i < parent.size(); ++i) parent[i] = i;
  auto root = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  // Joining carries over: if A is like B and B like C, all three end up in one group, even when A
  // and C were not found similar.
  for (const Pair& p : pairs) parent[root(p.a)] = root(p.b);
  std::map<size_t, int> most;  // by group root; present when the group has a finding
  // Roots serve as keys from here on, so all joining must be finished by now.
  for (const Pair& p : pairs)
    if (finding(p)) most[root(p.a)] = 0;
  // A second pass, because pairs that are no finding of their own still raise the maximum of a
  // group that has one.
  for (const Pair& p : pairs) {
    auto it = most.find(root(p.a));
    if (it != most.end()) it->second = std::max(it->second, p.differing);
  }
  std::map<size_t, RepeatGroup> byRoot;
  // A piece may belong to several pairs; the set lists it once and keeps the order in which the
  // files were added.
  std::set<size_t> inAPair;
  for (const Pair& p : pairs) inAPair.insert({p.a, p.b});
  for (size_t i : inAPair) {
    auto it = most.find(root(i));
    if (it == most.end()) continue;
    RepeatGroup& g = byRoot[it->first];
    g.pieces.push_back(nodes_[i].piece);
    g.mostDiffering = it->second;
  }
  std::vector<RepeatGroup> out;
  for (auto& [r, g] : byRoot) out.push_back(std::move(g));
  return out;
}

std::string describe(const RepeatGroup& g) {
  std::string text = std::to_string(g.pieces.size()) + " copies differing in at most " + std::to_string(g.mostDiffering) +
                     " values:";
  for (const Piece& p : g.pieces)
    text += " " + p.file + (p.path.empty() ? "" : ":" + p.path) + " (" + std::to_string(p.lines) + " lines);";
  // Turns the semicolon after the last piece into a full stop, which relies on the group having
  // pieces.
  text.back() = '.';
  return text + " Make the piece a template and let each place override its own values.";
}

FolderReport checkFolder(const std::string& folder, RepeatRules rules) {
  namespace fs = std::filesystem;
  FolderReport report;
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code, a folder that cannot be read ends the loop instead of throwing. It is
  // reported below, and files found until then are still checked.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  if (ec) report.problems.push_back(folder + ": " + ec.message());
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  RepeatFinder finder(rules);
  for (const fs::path& p : files) {
    std::string rel = fs::relative(p, folder).generic_string();
    std::ifstream in(p);
    // The last argument turns exceptions off, so bad input comes back as a discarded value. A file
    // that cannot be opened reads as empty and ends up there too.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
      report.problems.push_back(rel + ": not JSON");
      continue;
    }
    ++report.files;
    finder.add(rel, doc);
  }
  report.groups = finder.groups();
  return report;
}

}  // namespace contentcheck
