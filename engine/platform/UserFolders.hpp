// The user's well-known folders as the freedesktop.org "user-dirs.dirs" file
// names them: shell-style lines such as
//
//   XDG_PICTURES_DIR="$HOME/Pictures"
//
// where a value is "$HOME/..." or an absolute path, in double quotes, with
// backslash escapes. The file is outside input: anything else is "not set".
#pragma once

#include <string>

namespace engine {

// The folder `key` names in the text of a user-dirs.dirs file, or "" when
// the key is missing, malformed, relative, or names the home folder itself
// (which the format uses for "no such folder").
std::string userFolderFromText(const std::string& text, const std::string& key, const std::string& home);
// The same from the file at `path` ("" when it cannot be read or is not a
// small regular file).
std::string userFolderFromFile(const std::string& path, const std::string& key, const std::string& home);
// A folder given directly (an environment variable): absolute and not the
// home folder, without trailing slashes; else "".
std::string usableUserFolder(const std::string& folder, const std::string& home);

}  // namespace engine
