#include "engine/core/FolderIndex.hpp"

#include <dirent.h>
#include <sys/stat.h>

namespace engine {

namespace {
bool isRegularFile(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

int FolderIndex::find(const std::string& relative) {
  if (relative.empty() || relative[0] == '/' || relative.find("..") != std::string::npos) return -1;
  const size_t slash = relative.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : relative.substr(0, slash);
  const std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  if (name.empty()) return -1;
  for (size_t r = 0; r < roots_.size(); ++r)
    if (folder(r, dir).count(name)) return static_cast<int>(r);
  return -1;
}

const FolderIndex::Names& FolderIndex::folder(size_t root, const std::string& dir) {
  const std::string key = std::to_string(root) + ":" + dir;
  if (auto it = folders_.find(key); it != folders_.end()) return it->second;
  Names& names = folders_[key];
  const std::string path = dir.empty() ? roots_[root] : roots_[root] + "/" + dir;
  DIR* d = ::opendir(path.c_str());
  if (!d) return names;  // no such folder in this root: nothing in it
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    // Links, and entries whose kind the file system does not tell, are
    // files only when what they name is one.
    const bool file = e->d_type == DT_REG ||
                      ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) && isRegularFile(path + "/" + n));
    if (file) names.insert(n);
  }
  ::closedir(d);
  return names;
}

}  // namespace engine
