// File operations of the save store: where saves live, and how a save is
// replaced so that a crash never leaves a half-written file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SaveFolder {
 public:
  // The persistent data folder ("GRENDIVAR_DATA_DIR" overrides it for tests
  // and replays), without a trailing slash.
  static std::string path();

  // Writes `bytes` to "<file>.tmp", flushes it to disk, renames it over
  // `file` and flushes the folder. On failure `file` is untouched, the
  // temporary file is removed and `error` says why.
  static bool writeAtomically(const std::string& file, const std::vector<uint8_t>& bytes, std::string& error);

  // Reads a whole file of at most `maxBytes`. `missing` tells "no such file"
  // apart from other failures.
  static bool readAll(const std::string& file, size_t maxBytes, std::vector<uint8_t>& out, bool& missing,
                      std::string& error);

  // Renames `file` to "<file>.corrupt-<local time>" (with a counter when that
  // name is taken) and returns the new name, or "" when it could not.
  static std::string moveAside(const std::string& file);
};
