// File access of the save store: where saves live, and a bounded read (the
// save file is outside input; a huge file must not be read into memory).
// Writing goes through engine::writeFileAtomically, so a crash never leaves
// half a save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SaveFolder {
 public:
  // The persistent data folder (engine::Application; GRENDIVAR_DATA_DIR
  // overrides it for tests and replays), without a trailing slash.
  static std::string path();

  // Reads a whole regular file of at most `maxBytes`. `missing` tells "no
  // such file" apart from every other failure, which `error` explains.
  static bool readAll(const std::string& file, size_t maxBytes, std::vector<uint8_t>& out, bool& missing,
                      std::string& error);
};
