/*
 * Finds a user folder from a key in shell-style text, read from a string or a file. Each line goes
 * through quotedValue, "$HOME" is expanded in the value that remains, and usableUserFolder makes
 * the final check. Every failure ends as an empty string.
 */
#include "engine/platform/UserFolders.hpp"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace engine {

namespace {
constexpr long kMostBytes = 64 * 1024;

// Leaves a lone "/" as it is, so the root does not turn into an empty path.
std::string withoutTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// The quoted value of one line, unescaped; false when the line is not KEY="...".
bool quotedValue(const std::string& line, const std::string& key, std::string& out) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line.compare(at, key.size(), key) != 0) return false;
  at += key.size();
  // The '=' must follow the key directly, so a longer name that merely begins with the key does
  // not match.
  if (at >= line.size() || line[at] != '=' || at + 1 >= line.size() || line[at + 1] != '"') return false;
  out.clear();
  for (size_t i = at + 2; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\\' && i + 1 < line.size()) {
      out += line[++i];
    } else if (c == '"') {
      // Only blanks may follow the closing quote.
      return line.find_first_not_of(" \t", i + 1) == std::string::npos;
    } else {
      out += c;
    }
  }
  return false;  // no closing quote
}
}  // namespace

std::string usableUserFolder(const std::string& folder, const std::string& home) {
  if (folder.empty() || folder[0] != '/') return "";
  std::string f = withoutTrailingSlashes(folder);
  if (!home.empty() && f == withoutTrailingSlashes(home)) return "";
  return f;
}

std::string userFolderFromText(const std::string& text, const std::string& key, const std::string& home) {
  std::stringstream in(text);
  std::string value, found;
  for (std::string line; std::getline(in, line);) {
    // Accepts files with CRLF line ends, as getline leaves the '\r' in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The last assignment wins, as it would in a shell.
    if (quotedValue(line, key, value)) found = value;
  }
  if (found.compare(0, 5, "$HOME") == 0) {
    if (home.empty() || home[0] != '/') return "";
    if (found.size() > 5 && found[5] != '/') return "";  // "$HOMEWORK" is no home folder
    found = home + found.substr(5);
  }
  // A plain "$HOME" or "$HOME/" has become the home folder by now and is turned away here.
  return usableUserFolder(found, home);
}

std::string userFolderFromFile(const std::string& path, const std::string& key, const std::string& home) {
  struct stat st {};
  // Checked before opening, since opening a FIFO could block.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMostBytes) return "";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return in ? userFolderFromText(text.str(), key, home) : std::string();
}

}  // namespace engine
