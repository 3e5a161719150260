// Where a program of the game finds its content: the folders that resource
// paths are looked up in, in order (engine::Resources::setRoots).
//
// The places, in the order they are asked:
//   1. the folders given (--content DIR, or GRENDIVAR_CONTENT_DIR with ":"
//      between folders): exactly these, nothing else is looked at;
//   2. a development build: the file "grendivar-content.txt" beside the
//      program names the source content folder and the build's drawn one,
//      one per line, relative to the program's folder (the build writes it,
//      an install never has it), so the binary itself holds no build path;
//   3. an install, wherever it was copied: "../share/grendivar" from the
//      program's folder;
//   4. the data folder of the prefix the build was configured for.
// The first place that answers decides; its folders must all exist.
//
// A browser build, whose content is packed into the page, answers with its
// own folder instead: this is the one function it replaces.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FolderIndex;

struct ContentSearch {
  std::vector<std::string> given;      // 1.
  std::string programFolder;           // 2. and 3.; "" skips both
  std::string installedFolder;         // 4.; "" skips it
};

struct ContentLocation {
  std::vector<std::string> roots;      // empty when no place answered
  std::string place;                   // how they were found, for the log
  std::string error;                   // why none was found, with the places tried
  bool development = false;            // found through a development build's file
};

ContentLocation locateContent(const ContentSearch& search);

// The search a program makes by default: `given` (its --content folders),
// else GRENDIVAR_CONTENT_DIR; the running program's folder; `installedFolder`.
ContentSearch defaultContentSearch(std::vector<std::string> given, std::string installedFolder);

// The name of the development build's file beside the program.
inline constexpr const char* kDevelopmentContentFile = "grendivar-content.txt";

// The art build lists every picture it draws in "drawn-art.list" in the
// folder it draws into. "" when every listed picture is found in `roots`;
// otherwise why not: the list is missing (a source folder without its
// drawings, say) or pictures on it are.
inline constexpr const char* kDrawnArtList = "drawn-art.list";
std::string checkDrawnArt(const std::vector<std::string>& roots);
// The same through an index of the roots' folders, which keeps what it read
// for whoever looks up content next (Resources::folderIndex).
std::string checkDrawnArt(FolderIndex& index);

}  // namespace engine
