// The progress record as it stands in a save file: what the save file codec
// reads and writes. A list the file stores as null reads as no list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct SavedProgress {
  int32_t gold = 0;
  int32_t levelUnlock = 0;
  std::optional<std::vector<int32_t>> listScoreLevel;
  std::optional<std::vector<int32_t>> listStartLevel;

  bool operator==(const SavedProgress&) const = default;
};
