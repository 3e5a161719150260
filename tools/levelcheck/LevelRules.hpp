// What a level map may hold: the classes its objects may name, the
// properties each takes with the kind of value, which are required, which
// objects are enemies. Read from content/marvokLevels/level-classes.json,
// the checker's side of the level vocabulary in docs/LEVELS.md.
#pragma once

#include <map>
#include <string>
#include <vector>

struct LevelClassRule {
  std::map<std::string, std::string> properties;  // "Type.field" -> kind
  std::vector<std::string> required;
  bool enemy = false;      // counted, and must be reachable by the robot's attacks
  bool gold = false;       // counted for the level's gold range
  bool breakable = false;  // a brick: in the way, but a bomb opens it
  bool exactlyOne = false;
  std::string forbidden;   // non-empty: the class may not be placed, and why
};

struct LevelRules {
  std::map<std::string, LevelClassRule> classes;
  std::vector<std::string> themes;
  int goldMin = 0, goldMax = 1000000;
  int minWidth = 1, minHeight = 1;  // tiles

  const LevelClassRule* find(const std::string& cls) const;
  // Parses the rules file's text; false with `error` set when it is malformed.
  static bool parse(const std::string& text, LevelRules& out, std::string& error);
};
