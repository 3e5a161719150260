/*
 * Turns a ContentSearch into content roots, and checks that the pictures an art build listed can
 * be found in them. defaultContentSearch gathers the inputs, and locateContent tries them in order
 * and returns either roots with a place or an error, never both. Folders that are named outright,
 * by the caller or by the development file, end the search with an error when one is missing; an
 * absent install folder only moves the search on and is named in the last error. Nothing is kept
 * between calls.
 */
#include "engine/platform/ContentFolders.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "engine/core/FolderIndex.hpp"
#include "engine/platform/Application.hpp"

namespace engine {

namespace {
bool isFolder(const std::string& p) {
  struct stat st {};
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "a/b/../c/" -> "a/c": the log and the error name the folder plainly.
std::string tidy(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream in(path);
  for (std::string part; std::getline(in, part, '/');) {
    if (part.empty() || part == ".") continue;
    // This works on the text alone and asks the disk nothing. A ".." takes away the part before
    // it; with none left to take, a relative path keeps it ("../../x" stays as it is) and an
    // absolute one drops it ("/../a" becomes "/a").
    if (part == ".." && !parts.empty() && parts.back() != "..") parts.pop_back();
    else if (!(part == ".." && !path.empty() && path[0] == '/')) parts.push_back(part);
  }
  std::string out = !path.empty() && path[0] == '/' ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  // An empty path comes out as ".", which is why locateContent tests programFolder and
  // installedFolder for "" before it tidies them.
  return out.empty() ? "." : out;
}

std::string joined(const std::vector<std::string>& folders) {
  std::string out;
  for (const std::string& f : folders) out += (out.empty() ? "'" : ", '") + f + "'";
  return out;
}

// The folders a development build's file names, relative ones from `base`.
// False (with the reason) when the file is there but cannot be used.
bool readDevelopmentFile(const std::string& file, const std::string& base, std::vector<std::string>& out,
                         std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file;
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    // Only a "#" that starts the line makes a comment; one further on belongs to the folder's
    // name.
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    // With base "/opt/g/bin", the line "../content" gives "/opt/g/content".
    out.push_back(tidy(line[0] == '/' ? line : base + "/" + line));
  }
  // A file holding only blanks and comments is an error, so allFolders is not handed an empty
  // list, which it would accept.
  if (out.empty()) {
    error = file + " names no content folder";
    return false;
  }
  return true;
}

// A place answers with all its folders or not at all.
bool allFolders(const std::vector<std::string>& folders, std::string& missing) {
  // Stops at the first folder that is absent, the one the error then names; `missing` is left
  // alone when all are there.
  for (const std::string& f : folders)
    if (!isFolder(f)) {
      missing = f;
      return false;
    }
  return true;
}
}  // namespace

ContentLocation locateContent(const ContentSearch& s) {
  ContentLocation found;
  std::string missing;
  if (!s.given.empty()) {
    std::vector<std::string> folders;
    for (const std::string& g : s.given) folders.push_back(tidy(g));
    if (!allFolders(folders, missing)) {
      found.error = "the content folder '" + missing + "' is not there";
      return found;
    }
    found.roots = folders;
    found.place = "the folders given";
    return found;
  }
  std::vector<std::string> tried;
  if (!s.programFolder.empty()) {
    const std::string base = tidy(s.programFolder);
    const std::string devFile = base + "/" + kDevelopmentContentFile;
    // Once this file exists it decides: a bad line in it ends the search instead of falling
    // through to an install, whose content could differ from what the build meant.
    if (isFile(devFile)) {
      std::vector<std::string> folders;
      std::string error;
      if (!readDevelopmentFile(devFile, base, folders, error)) {
        found.error = error;
        return found;
      }
      if (!allFolders(folders, missing)) {
        found.error = devFile + " names '" + missing + "', which is not there";
        return found;
      }
      found.roots = folders;
      found.place = "the development build's " + devFile;
      found.development = true;
      return found;
    }
    // A program in "/usr/bin" looks in "/usr/share/grendivar".
    const std::string beside = tidy(base + "/../share/grendivar");
    if (isFolder(beside)) {
      found.roots = {beside};
      found.place = "the install beside the program";
      return found;
    }
    tried.push_back(beside);
  }
  if (!s.installedFolder.empty()) {
    const std::string installed = tidy(s.installedFolder);
    if (isFolder(installed)) {
      found.roots = {installed};
      found.place = "the installed data folder";
      return found;
    }
    tried.push_back(installed);
  }
  // `tried` holds only the install folders, since the other places have returned by now; it is
  // empty when both folders of the search were "".
  found.error = "no content found (looked in " + (tried.empty() ? std::string("no folder") : joined(tried)) +
                "); name the folder with --content DIR";
  return found;
}

ContentSearch defaultContentSearch(std::vector<std::string> given, std::string installedFolder) {
  ContentSearch s;
  s.given = std::move(given);
  if (s.given.empty()) {
    const char* env = std::getenv("GRENDIVAR_CONTENT_DIR");
    // A null pointer must not reach the string, hence the "". Empty parts are skipped, so "a::b"
    // gives two folders.
    std::stringstream in(env ? env : "");
    for (std::string part; std::getline(in, part, ':');)
      if (!part.empty()) s.given.push_back(part);
  }
  s.programFolder = Application::programFolder();
  s.installedFolder = std::move(installedFolder);
  return s;
}

std::string checkDrawnArt(const std::vector<std::string>& roots) {
  // This index lives for the one call; a caller that looks up content afterwards saves the second
  // reading by passing its own.
  FolderIndex index(roots);
  return checkDrawnArt(index);
}

std::string checkDrawnArt(FolderIndex& index) {
  const std::vector<std::string>& roots = index.roots();
  // Each listed picture is looked for in the folders as read once, not by
  // a stat in every root (a development build draws into its second root).
  const int listRoot = index.find(kDrawnArtList);
  if (listRoot < 0)
    return "the content in " + joined(roots) + " has no drawn art (no " + kDrawnArtList +
           "): build the game first, or give --content the folders the build draws into as well";
  // The list is read from the root it was found in, but the pictures on it may lie in any of the
  // roots.
  const std::string listFile = roots[static_cast<size_t>(listRoot)] + "/" + kDrawnArtList;
  std::ifstream in(listFile);
  int listed = 0, absent = 0;
  std::string first;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    ++listed;
    // The list names pictures inside the content, never a path out of it
    // (the index finds no such path).
    if (index.find(line) < 0 && absent++ == 0) first = line;
  }
  // No entries counts as a failure, because otherwise zero absent pictures would pass for complete
  // art. A list that cannot be opened ends here too.
  if (listed == 0) return listFile + " lists no pictures";
  if (absent == 0) return "";
  return std::to_string(absent) + " of the " + std::to_string(listed) + " drawn pictures that " + listFile +
         " lists are missing from " + joined(roots) + " (the first: " + first + "); build the game again";
}

}  // namespace engine
