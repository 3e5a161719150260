// Reads the progress record from a save file in the binary object stream
// format (MS-NRBF) that the game's save files have always used.
//
// The file is outside input, so the reader trusts nothing in it: every count
// and length is checked against the bytes that remain before anything is
// allocated, object ids must be unique, every reference must resolve, and
// nested objects are read with an explicit stack of bounded depth, never by
// recursion. Any stream that is not exactly one "GameDataRobotGame" record
// (with the members gold, levelUnlock, listScoreLevel, listStartLevel, the
// lists being lists of 32-bit ints) is refused with a reason. The library name
// and the list's type name are not checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/vantrel/core/data/SavedProgress.hpp"

struct NrbfReadResult {
  bool ok = false;
  SavedProgress record;
  std::string error;  // why the stream was refused; empty when ok
};

class NrbfReader {
 public:
  static NrbfReadResult read(const uint8_t* data, size_t size);
  static NrbfReadResult read(const std::vector<uint8_t>& bytes) { return read(bytes.data(), bytes.size()); }
};
