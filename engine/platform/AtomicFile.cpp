#include "engine/platform/AtomicFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

namespace {
bool fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string temporaryPrefix(const std::string& path) {
  size_t slash = path.rfind('/');
  return (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
}

// Whether a process of that id runs (one we may not signal runs too).
bool processRuns(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// In a browser the data folder is a copy in memory of the page's IndexedDB
// store: a finished write is only kept once the page copies the folder back.
// The page (web/pre.js) installs Module.grendivarPersist for that; node runs
// and other pages have none, and the call does nothing.
void persist() {
#if defined(__EMSCRIPTEN__)
  EM_ASM({
    if (typeof Module !== 'undefined' && typeof Module['grendivarPersist'] === 'function') Module['grendivarPersist']();
  });
#endif
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}
}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  std::string temp = path + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(error, "cannot create " + temp);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(error, "cannot write " + temp);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    fail(error, "cannot sync " + temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    fail(error, "cannot close " + temp);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    fail(error, "cannot rename " + temp + " to " + path);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename is only durable once the folder entry is on disk. A folder
  // that cannot be opened or synced (some file systems) is not an error: the
  // new file is complete either way.
  int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  persist();
  return true;
}

std::vector<std::string> removeStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<std::string> removed;
  const std::string prefix = temporaryPrefix(path);
  const long self = static_cast<long>(::getpid());
  std::error_code ec;
  for (fs::directory_iterator it(folderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // Process ids have at most seven digits; nine still fit a 32-bit long.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::stol(digits);
    // This process writes only inside writeFileAtomically, which removes its
    // own temporary, and its callers wait for a write in flight before they
    // come here: one with its id now is from an earlier process that had it.
    if (pid != self && processRuns(pid)) continue;
    // Only what a write makes: a plain file, never a folder or a link.
    std::error_code kind;
    if (it->symlink_status(kind).type() != fs::file_type::regular || kind) continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone) && !gone) removed.push_back(it->path().string());
  }
  return removed;
}

std::string moveAside(const std::string& path, const std::string& suffix) {
  std::time_t now = std::time(nullptr);
  std::tm local {};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = path + suffix + "-" + stamp;
  std::string target = base;
  for (int n = 2; exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  if (exists(target)) return {};
  if (::rename(path.c_str(), target.c_str()) != 0) return {};
  persist();
  return target;
}

}  // namespace engine
