// What the fuzz targets share: a fresh world configured as the game
// configures its own, a scratch folder for the files a reader reads, and a
// way to report a broken promise so that libFuzzer keeps the input.
//
// A fuzz target hands its bytes to the game's real reader, exactly as the
// game would get them from a file, and then checks what the reader promises:
// nothing escapes (an exception reaching LLVMFuzzerTestOneInput ends the
// run as a crash), a refusal comes with a reason, and where a writer exists,
// what the reader accepted comes back unchanged through the writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// This process's scratch folder, made on first use and emptied at exit:
// under /dev/shm when it can be written (the save store and the preferences
// sync every file they write, which costs nothing there), else under TMPDIR.
const std::string& scratchFolder();

// A fresh, quiet world: the content roots `roots` in front of the game's
// own content and drawn art, the shared random numbers seeded, and the
// persistent data folder in the scratch folder.
void freshWorld(const std::vector<std::string>& roots = {});

// The input as text, as a file reader would give it.
inline std::string text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Splits an input made of several files at lines that hold only `marker`
// ("#tileset"): the part before the first marker line, then each part after
// one. Seeds carry the marker lines; mutations that lose them make a single file.
std::vector<std::string> splitFiles(std::string_view input, std::string_view marker);

// Writes a whole file, making its folder; false when it cannot.
bool writeFile(const std::string& path, std::string_view bytes);
// The whole file, or false.
bool readFile(const std::string& path, std::string& out);
// Removes everything inside `folder` (not the folder).
void clearFolder(const std::string& folder);
// The names of the files in `folder`.
std::vector<std::string> listFolder(const std::string& folder);

// A promise the reader broke: printed, then abort(), so libFuzzer saves the
// input as a crash.
[[noreturn]] void fail(const std::string& what);

}  // namespace fuzz
