#include "game/vantrel/core/data/SaveFolder.hpp"

#include "engine/platform/Application.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string errnoText() { return std::strerror(errno); }

}  // namespace

std::string SaveFolder::path() { return engine::Application::persistentDataPath(); }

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
