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

  enum class Read {
    Ok,
    Missing,     // no such file: the only case that means "no save yet"
    Failed,      // it is there but could not be opened or read (permission, I/O): nothing is known of it
    NotASave,    // it is there and readable, but not a regular file of a save's size
  };

  // Reads a whole regular file of at most `maxBytes`; every outcome but Ok
  // is explained in `error`. Never blocks: a FIFO or a device at that path
  // is opened without waiting for a writer and refused as NotASave.
  static Read readAll(const std::string& file, size_t maxBytes, std::vector<uint8_t>& out, std::string& error);
};
