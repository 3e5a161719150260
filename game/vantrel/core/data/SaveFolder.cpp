/*
 * Supplies the save location and reads a save file into memory under a size limit. readAll opens
 * the file first and then checks the open descriptor, so the type and size tests apply to the very
 * file that is read. Once the file is open, each way out closes the descriptor.
 */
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

SaveFolder::Read SaveFolder::readAll(const std::string& file, size_t maxBytes, std::vector<uint8_t>& out,
                                     std::string& error) {
  out.clear();
  // Without O_NONBLOCK a FIFO would hold the open until something writes to it.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Taken before the message is built, because building it may change errno.
    const bool missing = errno == ENOENT;
    error = "cannot open " + file + ": " + errnoText();
    return missing ? Read::Missing : Read::Failed;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    error = "cannot read " + file + ": " + errnoText();
    ::close(fd);
    return Read::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = file + " is not a regular file";
    ::close(fd);
    return Read::NotASave;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    error = file + " is too large for a save file (" + std::to_string(st.st_size) + " bytes)";
    ::close(fd);
    return Read::NotASave;
  }
  uint8_t buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data arrived, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + file + ": " + errnoText();
      ::close(fd);
      return Read::Failed;
    }
    if (n == 0) break;
    // The file can grow after fstat, so the limit is enforced again before each append. After a
    // failure here, out may hold a partial file; use it only on Ok.
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      error = file + " is too large for a save file";
      ::close(fd);
      return Read::NotASave;
    }
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return Read::Ok;
}
