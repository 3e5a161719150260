// Writes the progress record in the binary object stream format (MS-NRBF),
// record for record as the .NET serializer lays out the same object: header,
// library, the record's class with member types, the first list with its full
// class description, the second list by reference to it, the two int arrays,
// the end marker. A list's array is exactly as long as the list and its
// modification counter equals its length, as for a list filled by appending.
// Two empty lists share one empty array, as they do in a .NET process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/vantrel/core/data/SavedProgress.hpp"

class NrbfWriter {
 public:
  // A null list (no value) is written as an empty list.
  static std::vector<uint8_t> write(const SavedProgress& record, const std::string& libraryName);
};
