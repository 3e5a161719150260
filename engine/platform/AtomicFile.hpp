// Writing a file so that a crash or a full disk never leaves half of it: the
// bytes go to a temporary file beside the target, which is flushed, synced
// and renamed over the target; then the folder is synced so the rename
// itself survives a power cut. The preferences use it, and the save store
// through AtomicFileWriter, which runs it on a worker thread.
// In a browser build each finished write (and each file moved aside) also
// asks the page to copy the data folder to its IndexedDB store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// False (with the reason in `error`) when any step fails; the old file is
// then untouched and the temporary file removed.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Removes the temporary files that writes of `path` by processes that are no
// longer running left behind ("<path>.tmp-<pid>", from a write killed
// half-way), and returns their names. A temporary of a live process (another
// copy of the program writing right now) is left alone; one with this
// process's id is taken for an earlier process's, so a caller first waits
// for its own write in flight (AtomicFileWriter::wait).
std::vector<std::string> removeStaleTemporaries(const std::string& path);

// Renames `path` to `path` + suffix + "-<local time>" (with "-2", "-3", ...
// when that name exists) and returns the new path; "" when it fails.
std::string moveAside(const std::string& path, const std::string& suffix);

}  // namespace engine
