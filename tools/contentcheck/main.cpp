// contentcheck [FOLDER]: lists the pieces of content under FOLDER (default:
// the game's content folder) that copy each other; exit 0 when there are
// none, 1 when there are or a file is not JSON, 2 on bad usage.
#include <iostream>

#include "tools/contentcheck/RepeatFinder.hpp"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::cerr << "usage: contentcheck [FOLDER]\n";
    return 2;
  }
  std::string folder = argc == 2 ? argv[1] : GRENDIVAR_CONTENT_DIR;
  contentcheck::FolderReport report = contentcheck::checkFolder(folder);
  for (const std::string& p : report.problems) std::cout << "contentcheck: " << p << "\n";
  const auto& groups = report.groups;
  for (const contentcheck::RepeatGroup& g : groups) std::cout << "contentcheck: " << contentcheck::describe(g) << "\n";
  std::cout << "contentcheck: " << report.files << " files, " << groups.size() << " repeated pieces\n";
  return report.problems.empty() && groups.empty() ? 0 : 1;
}
