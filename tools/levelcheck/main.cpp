// levelcheck: checks the game's level maps (see LevelChecker.hpp).
//
//   levelcheck [--content DIR]... [--rules FILE] MAP.tmj...
//   levelcheck --compare ORIGINAL.tmj RESAVED.tmj
//
// Prints one line per problem ("file: layer 'L' object N: ...") and exits 1
// when there is any, 2 on a usage error, 0 when every map is sound.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LevelChecker.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeInfo.hpp"
#include "game/robotgame/GameTypes.hpp"

namespace {
int usage() {
  std::fprintf(stderr,
               "usage: levelcheck [--content DIR]... [--rules FILE] MAP.tmj...\n"
               "       levelcheck --compare ORIGINAL.tmj RESAVED.tmj\n");
  return 2;
}

int report(const std::vector<LevelProblem>& problems) {
  for (const LevelProblem& p : problems) std::printf("%s\n", p.text().c_str());
  return problems.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> roots, maps;
  std::string rulesFile;
  bool compare = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--content" && i + 1 < args.size()) {
      roots.push_back(args[++i]);
    } else if (args[i] == "--rules" && i + 1 < args.size()) {
      rulesFile = args[++i];
    } else if (args[i] == "--compare") {
      compare = true;
    } else if (args[i] == "--help" || args[i] == "-h") {
      usage();
      return 0;
    } else if (!args[i].empty() && args[i][0] == '-') {
      return usage();
    } else {
      maps.push_back(args[i]);
    }
  }
  if (maps.empty() || (compare && maps.size() != 2)) return usage();

  engine::Log::setEchoToStderr(false);
  registerGameTypes(engine::TypeRegistry::global());
  if (compare) return report(LevelChecker::compareLevels(maps[0], maps[1]));

  if (roots.empty()) roots = {GRENDIVAR_CONTENT_DIR, GRENDIVAR_GENERATED_DIR};
  engine::Resources::setRoots(roots);
  if (rulesFile.empty()) rulesFile = engine::Resources::findFile("marvokLevels/level-classes.json");
  std::ifstream in(rulesFile);
  std::stringstream text;
  text << in.rdbuf();
  LevelRules rules;
  std::string error;
  if (!in || !LevelRules::parse(text.str(), rules, error)) {
    std::fprintf(stderr, "levelcheck: %s: %s\n", rulesFile.c_str(), error.empty() ? "cannot be read" : error.c_str());
    return 2;
  }
  LevelChecker checker(std::move(rules));
  std::vector<LevelProblem> all;
  for (const std::string& m : maps) {
    std::vector<LevelProblem> found = checker.checkFile(m);
    all.insert(all.end(), found.begin(), found.end());
  }
  int rc = report(all);
  std::printf("levelcheck: %zu map%s, %zu problem%s\n", maps.size(), maps.size() == 1 ? "" : "s", all.size(),
              all.size() == 1 ? "" : "s");
  return rc;
}
