// levelcheck: checks the game's level maps (see LevelChecker.hpp).
//
//   levelcheck [--content DIR]... [--rules FILE] MAP.tmj...
//   levelcheck --compare ORIGINAL.tmj RESAVED.tmj
//
// Prints one line per problem ("file: layer 'L' object N: ...") and exits 1
// when there is any, 2 on a usage error, 0 when every map is sound. Without
// --content it reads the game's content where the game would
// (engine/platform/ContentFolders.hpp).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LevelChecker.hpp"
#include "app/version/Version.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/platform/ContentFolders.hpp"
#include "game/robotgame/GameTypes.hpp"

namespace {
// The name in the text is the one passed in, so an installed copy shows the command its user
// typed. The caller picks the stream: --help prints this on standard output and exits 0, while
// usage() sends it to standard error.
std::string usageText(const std::string& program) {
  return "Usage: " + program + " [--content DIR]... [--rules FILE] MAP.tmj...\n"
         "  or:  " + program + " --compare ORIGINAL.tmj RESAVED.tmj\n"
         "\n"
         "Checks level maps (Tiled, JSON) before they reach a player: every object names\n"
         "a known class with typed, present properties, marker references resolve, there\n"
         "is one start and one end point, object ids are unique, every object lies inside\n"
         "the map, the tiles have pictures, and every enemy can be reached by the robot's\n"
         "attacks. Prints one line per problem, naming the file, the layer and the object.\n"
         "\n"
         "  --content DIR   read the game's content from DIR (again for more folders);\n"
         "                  by default the content the game itself reads\n"
         "  --rules FILE    the rules (default: marvokLevels/level-classes.json of the content)\n"
         "  --compare       compare a map with a copy the Tiled editor saved again\n"
         "  --help          show this text and exit\n"
         "  --version       show the version and exit\n"
         "\n"
         "Exit status:\n"
         "  0 every map is sound, 1 a problem was found, 2 bad options or no content.\n";
}

// Returns the exit status as well as printing, so main can leave with "return usage(program)" from
// any point of the option loop.
int usage(const std::string& program) {
  std::fprintf(stderr, "%s", usageText(program).c_str());
  return 2;
}

// Problems go to standard output, one line each, and the result is main's exit status: 0 for an
// empty list, 1 otherwise, however many there are.
int report(const std::vector<LevelProblem>& problems) {
  for (const LevelProblem& p : problems) std::printf("%s\n", p.text().c_str());
  return problems.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Installed, the tool goes by another name (grendivar-levelcheck).
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "levelcheck";
  std::vector<std::string> roots, maps;
  std::string rulesFile;
  bool compare = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // An option that takes a value matches only when another argument follows. A trailing
    // "--content" or "--rules" therefore falls through to the leading-dash branch below and ends
    // as a usage error instead of reading past the list. Repeated --content folders add up in
    // order; a repeated --rules replaces the earlier one.
    if (args[i] == "--content" && i + 1 < args.size()) {
      roots.push_back(args[++i]);
    } else if (args[i] == "--rules" && i + 1 < args.size()) {
      rulesFile = args[++i];
    } else if (args[i] == "--compare") {
      compare = true;
    } else if (args[i] == "--help" || args[i] == "-h") {
      std::printf("%s", usageText(program).c_str());
      return 0;
    } else if (args[i] == "--version") {
      std::printf("%s", app::versionText(program).c_str());
      return 0;
    } else if (!args[i].empty() && args[i][0] == '-') {
      return usage(program);
    } else {
      maps.push_back(args[i]);
    }
  }
  // Comparing needs exactly two maps, the original first; checking needs at least one.
  if (maps.empty() || (compare && maps.size() != 2)) return usage(program);

  engine::Log::setEchoToStderr(false);
  registerGameTypes(engine::TypeRegistry::global());
  // Comparing returns before content and rules are looked up, so it works where neither can be
  // found, and --content or --rules given with it have no effect.
  if (compare) return report(LevelChecker::compareLevels(maps[0], maps[1]));

  engine::ContentLocation content =
      engine::locateContent(engine::defaultContentSearch(roots, GRENDIVAR_INSTALLED_DATA_DIR));
  if (content.roots.empty()) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), content.error.c_str());
    return 2;
  }
  engine::Resources::setRoots(content.roots);
  // The default rules file is looked up through Resources, so the roots must be set first.
  if (rulesFile.empty()) rulesFile = engine::Resources::findFile("marvokLevels/level-classes.json");
  std::ifstream in(rulesFile);
  std::stringstream text;
  text << in.rdbuf();
  LevelRules rules;
  std::string error;
  // A file that did not open leaves the stream failed and the error empty, which prints as "cannot
  // be read"; otherwise the parser's own message is shown. Both exit 2, keeping 1 for problems in
  // maps.
  if (!in || !LevelRules::parse(text.str(), rules, error)) {
    std::fprintf(stderr, "levelcheck: %s: %s\n", rulesFile.c_str(), error.empty() ? "cannot be read" : error.c_str());
    return 2;
  }
  LevelChecker checker(std::move(rules));
  std::vector<LevelProblem> all;
  // Every map is checked before anything is printed, so problems in one do not hide those in the
  // next.
  for (const std::string& m : maps) {
    std::vector<LevelProblem> found = checker.checkFile(m);
    all.insert(all.end(), found.begin(), found.end());
  }
  // The summary follows the problem lines and is printed for clean runs too: two maps with one
  // problem give "levelcheck: 2 maps, 1 problem" and status 1.
  int rc = report(all);
  std::printf("levelcheck: %zu map%s, %zu problem%s\n", maps.size(), maps.size() == 1 ? "" : "s", all.size(),
              all.size() == 1 ? "" : "s");
  return rc;
}
