#include "game/vantrel/core/data/SaveFolder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace {

std::string errnoText() { return std::strerror(errno); }

std::string folderOf(const std::string& file) {
  std::filesystem::path p(file);
  return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string SaveFolder::path() {
  if (const char* dir = std::getenv("GRENDIVAR_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/Grendivar";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/Grendivar";
  return ".";
}

bool SaveFolder::writeAtomically(const std::string& file, const std::vector<uint8_t>& bytes, std::string& error) {
  const std::string folder = folderOf(file);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  const std::string temp = file + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp + ": " + errnoText();
    return false;
  }
  bool ok = writeAll(fd, bytes);
  if (!ok) error = "cannot write " + temp + ": " + errnoText();
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = "cannot flush " + temp + ": " + errnoText();
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = "cannot close " + temp + ": " + errnoText();
  }
  if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = "cannot replace " + file + ": " + errnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself is only durable once the folder is flushed.
  int dir = ::open(folder.c_str(), O_RDONLY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool SaveFolder::readAll(const std::string& file, size_t maxBytes, std::vector<uint8_t>& out, bool& missing,
                         std::string& error) {
  missing = false;
  out.clear();
  int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) {
    missing = errno == ENOENT;
    error = "cannot open " + file + ": " + errnoText();
    return false;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = file + " is not a regular file";
    ::close(fd);
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    error = file + " is too large for a save file (" + std::to_string(st.st_size) + " bytes)";
    ::close(fd);
    return false;
  }
  uint8_t buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + file + ": " + errnoText();
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      error = file + " is too large for a save file";
      ::close(fd);
      return false;
    }
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return true;
}

std::string SaveFolder::moveAside(const std::string& file) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = file + ".corrupt-" + stamp;
  std::string target = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  if (std::rename(file.c_str(), target.c_str()) != 0) return "";
  return target;
}
