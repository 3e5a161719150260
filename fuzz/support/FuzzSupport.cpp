/*
 * Gives fuzz targets a scratch folder per process, a reset engine world and small file helpers.
 * The folder is made on first use and removed at normal exit, on a sanitizer death or by fail(). A
 * target puts its input below that folder, then calls freshWorld() to point the engine's roots and
 * data path at it.
 */
#include "fuzz/support/FuzzSupport.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <sanitizer/common_interface_defs.h>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"

namespace fuzz {

namespace fs = std::filesystem;

namespace {
std::string makeScratch() {
  std::string base = "/dev/shm";
  if (::access(base.c_str(), W_OK) != 0) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp && *tmp ? tmp : "/tmp";
  }
  std::string pattern = base + "/grendivar-fuzz-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "fuzz: cannot make a scratch folder under %s\n", base.c_str());
    std::abort();
  }
  return pattern;
}

void removeScratch() {
  std::error_code ec;
  fs::remove_all(scratchFolder(), ec);
}
}  // namespace

const std::string& scratchFolder() {
  // Never freed: the exit handler that removes the folder runs after the
  // destructors of statics made before it was registered.
  static const std::string* folder = [] {
    auto* f = new std::string(makeScratch());
    std::atexit(removeScratch);
    // A sanitizer report ends the process without the exit handlers.
    __sanitizer_set_death_callback(removeScratch);
    return f;
  }();
  return *folder;
}

void freshWorld(const std::vector<std::string>& roots) {
  engine::World::reset();
  engine::Log::setEchoToStderr(false);
  std::vector<std::string> all = roots;
  all.push_back(GRENDIVAR_CONTENT_DIR);
  all.push_back(GRENDIVAR_GENERATED_DIR);
  engine::Resources::setRoots(all);
  engine::Random::InitState(20260101);
  // The data folder is set but not emptied, so files written there outlive a reset; the
  // preferences target relies on this to read its change back.
  engine::Application::setPersistentDataPath(scratchFolder() + "/data");
}

// Cuts the input at lines equal to the marker and drops those lines. With "#sprite",
// "a\n#sprite\nb" gives "a\n" and "b". Empty input still gives one empty part, so callers may use
// element 0 unchecked.
std::vector<std::string> splitFiles(std::string_view input, std::string_view marker) {
  std::vector<std::string> parts(1);
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find('\n', start);
    std::string_view line = input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (line == marker) {
      parts.emplace_back();
    } else {
      parts.back().append(line);
      if (end != std::string_view::npos) parts.back().push_back('\n');
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

bool writeFile(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file sets failbit on ss here, but only the open is checked, so it reads as an empty
  // string and true.
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

void clearFolder(const std::string& folder) {
  std::error_code ec;
  // The folder itself stays; a missing one gives an empty loop through ec.
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

std::vector<std::string> listFolder(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
  return names;
}

void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  // abort() skips the exit handlers, so the folder has to go first.
  removeScratch();
  std::abort();
}

}  // namespace fuzz
