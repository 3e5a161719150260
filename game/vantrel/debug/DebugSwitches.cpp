// The switches of GameDebug by name: the command line's --debug list, the
// environment's GRENDIVAR_DEBUG and the panel's switch labels name them.
#include <algorithm>
#include <cctype>

#include "engine/core/Log.hpp"
#include "game/vantrel/debug/GameDebug.hpp"

namespace {
// Ties a name to a pointer to member rather than to an address, so one constant table serves
// whichever GameDebug is alive, and names can be checked before there is one.
struct Named {
  const char* name;
  bool GameDebug::*member;
};

// Declaration order, as the panel and --help list them.
const Named kSwitches[] = {
    {"isDebug", &GameDebug::isDebug},
    {"isDebugUIShow", &GameDebug::isDebugUIShow},
    {"FPS", &GameDebug::FPS},
    {"dontInitUMP", &GameDebug::dontInitUMP},
    {"dontInitAdmob", &GameDebug::dontInitAdmob},
    {"EEADebug", &GameDebug::EEADebug},
    {"AdmobDebug", &GameDebug::AdmobDebug},
    {"playerHPLock", &GameDebug::playerHPLock},
    {"enemyOneShootKill", &GameDebug::enemyOneShootKill},
    {"isUnlockAllLevel", &GameDebug::isUnlockAllLevel},
    {"enemyHPLock", &GameDebug::enemyHPLock},
    {"playerOneShootKill", &GameDebug::playerOneShootKill},
    {"doorOpen", &GameDebug::doorOpen},
    {"isAlbumUnlock", &GameDebug::isAlbumUnlock},
    {"isAssembleUnlock", &GameDebug::isAssembleUnlock},
    {"isMirrorTestEnemy", &GameDebug::isMirrorTestEnemy},
    {"isGizmosShow", &GameDebug::isGizmosShow},
};

// The match is exact and case-sensitive: "fps" does not find "FPS".
const Named* find(const std::string& name) {
  for (const Named& n : kSwitches)
    if (name == n.name) return &n;
  return nullptr;
}

// Text made only of spaces comes back empty. The casts matter because isspace is undefined for
// negative char values.
std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// Ignores case, so "ON" and "on" are the same. On any other word it returns false and leaves out
// untouched.
bool readValue(std::string v, bool& out) {
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (v == "on" || v == "true" || v == "yes" || v == "1") {
    out = true;
    return true;
  }
  if (v == "off" || v == "false" || v == "no" || v == "0") {
    out = false;
    return true;
  }
  return false;
}
}  // namespace

std::vector<std::string> GameDebug::switchNames() {
  std::vector<std::string> out;
  for (const Named& n : kSwitches) out.emplace_back(n.name);
  return out;
}

bool GameDebug::hasSwitch(const std::string& name) { return find(name) != nullptr; }

// The pointer leads into this component, so it must not be kept beyond the component's life. An
// unknown name gives null.
bool* GameDebug::findSwitch(const std::string& name) {
  const Named* n = find(name);
  return n ? &(this->*(n->member)) : nullptr;
}

// Splits at commas, trims each entry and accepts "name" or "name=value". Results gather in parsed
// and reach out only when the whole list is good, so a failed call leaves out as it was.
bool GameDebug::parseSwitchList(const std::string& text, std::vector<SwitchSetting>& out, std::string& error) {
  std::vector<SwitchSetting> parsed;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string entry = trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    // Going one past the size ends the loop after the last entry. For "FPS, doorOpen=off" (17
    // characters) start goes 0, 4, 18.
    start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    // Empty entries are allowed, so an empty text or a trailing comma is no error.
    if (entry.empty()) continue;
    SwitchSetting s;
    size_t eq = entry.find('=');
    // Without "=" eq is npos, so substr takes the whole entry as the name and s.on keeps its
    // default.
    s.name = trim(entry.substr(0, eq));
    if (eq != std::string::npos && !readValue(trim(entry.substr(eq + 1)), s.on)) {
      error = "debug switch '" + s.name + "' needs on or off, not '" + trim(entry.substr(eq + 1)) + "'";
      return false;
    }
    if (!find(s.name)) {
      std::string known;
      for (const Named& n : kSwitches) known += (known.empty() ? "" : ", ") + std::string(n.name);
      error = "no debug switch is called '" + s.name + "' (switches: " + known + ")";
      return false;
    }
    parsed.push_back(s);
  }
  out = std::move(parsed);
  return true;
}

// Only stores the settings. They take effect when a GameDebug registers itself in Awake, so call
// this before then.
void GameDebug::setStartSwitches(std::vector<SwitchSetting> settings) { startSwitches_ = std::move(settings); }

void GameDebug::applyStartSwitches() {
  if (startSwitches_.empty()) return;
  std::string said;
  // Applied in list order, so the last entry for a name wins: "FPS=on,FPS=off" leaves it off.
  for (const SwitchSetting& s : startSwitches_) {
    // Names are not checked when settings are stored, so an unknown one is skipped here.
    if (bool* flag = findSwitch(s.name)) {
      *flag = s.on;
      said += (said.empty() ? "" : ", ") + s.name + (s.on ? " on" : " off");
    }
  }
  engine::Log::info("GameDebug: switches set at start-up: " + said);
}
