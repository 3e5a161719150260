// The preferences: any bytes at the place of "prefs.json", read by the
// preference store when the game first asks for a preference, and then by
// the game's readers of its keys: the birthday store (its four keys, the
// age and whether to ask again) and the language choice (which locale the
// stored id selects).
//
// Promises checked:
// - a file the store refuses is moved aside with every byte intact, and the
//   store starts empty;
// - a file the store takes reads back key by key as the file says;
// - after a change is written, a new process (a fresh world) reads every old
//   key and the new one back unchanged;
// - whatever the keys hold, the language choice ends on one of the listed
//   locales, and the birthday store's arithmetic stays defined.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "fuzz/support/FuzzSupport.hpp"
#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"
#include "game/vantrel/ui/settingBirthday/DataLanguage.hpp"

namespace {

using nlohmann::json;
using engine::PlayerPrefs;

void expectValues(const json& file, const char* when) {
  for (const auto& [key, value] : file.items()) {
    const bool same = value.is_string() ? PlayerPrefs::getString(key, "\x01") == value.get<std::string>()
                                        : PlayerPrefs::getInt(key, -1) == value.get<int>() &&
                                              PlayerPrefs::getInt(key, 1) == value.get<int>();
    if (!same) fuzz::fail(std::string("the key '") + key + "' does not read as the file says " + when);
  }
}

// The game's readers of the keys, as the first scene and the title run them.
void readAsTheGameDoes() {
  (void)DataBirthday::isDue(engine::DateTime::now());
  engine::World& world = engine::World::current();
  world.createGameObject("Language")->addComponent<DataLanguage>();
  for (int i = 0; i < 3; ++i) world.step(1.0f / 60.0f);
  const std::string& id = DataLanguage::LanguageID;
  if (id.size() != 1 || id[0] - '0' != engine::Localization::selectedLocaleIndex())
    fuzz::fail("the language choice ended on '" + id + "'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::text(data, size);
  const std::string folder = fuzz::scratchFolder() + "/data";
  fuzz::clearFolder(folder);
  fuzz::writeFile(folder + "/prefs.json", bytes);
  fuzz::freshWorld();
  engine::StaticReset::resetAll();

  DataBirthday::load();
  readAsTheGameDoes();
  const std::vector<std::string> files = fuzz::listFolder(folder);
  if (files.size() != 1) fuzz::fail("the preference folder holds " + std::to_string(files.size()) + " files");
  if (files[0] != "prefs.json") {
    if (files[0].rfind("prefs.json.corrupt-", 0) != 0) fuzz::fail("the refused file went to " + files[0]);
    std::string kept;
    if (!fuzz::readFile(folder + "/" + files[0], kept) || kept != bytes)
      fuzz::fail("the preferences moved aside are not the file that was there");
    if (DataBirthday::isStored() || PlayerPrefs::hasKey(DataBirthday::keyYear))
      fuzz::fail("a refused file left values in the store");
    return 0;
  }

  const json file = json::parse(bytes, nullptr, false);
  if (!file.is_object()) fuzz::fail("the store took a file that is not a JSON object");
  expectValues(file, "when read");
  PlayerPrefs::setString("fuzz.added", "a value");
  json expected = file;
  expected["fuzz.added"] = "a value";
  fuzz::freshWorld();
  expectValues(expected, "after a change was written");
  return 0;
}
