// String tables and the locale list: any text at the place of a table
// ("strings/Fuzz.json") and, after a line "#locales", of the locale list
// ("strings/locales.json"; without it the game's own list is read), read as
// the game reads them on its first lookup.
//
// Every text looked up is then shown as a text component shows it: its
// markup parsed and laid out, wrapped in a box.
//
// Promises checked: there is always at least one locale and each has a code;
// every locale can be selected; every lookup answers as the rule says: the
// selected locale's text, else the English one, else the key itself; the
// layout of any text stays finite.
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/TextLayout.hpp"
#include "fuzz/support/FuzzSupport.hpp"

namespace {

using nlohmann::json;
using engine::Localization;

std::string contentRoot() { return fuzz::scratchFolder() + "/content"; }

const std::string* textOf(const json& table, const std::string& locale, const std::string& key) {
  if (!table.is_object()) return nullptr;
  auto l = table.find(locale);
  if (l == table.end() || !l->is_object()) return nullptr;
  auto k = l->find(key);
  return k == l->end() || !k->is_string() ? nullptr : k->get_ptr<const std::string*>();
}

// The keys worth asking for: every key of the table (a bounded number), and
// two that are nowhere.
std::vector<std::string> keysOf(const json& table) {
  std::vector<std::string> keys{"", "no such key"};
  if (!table.is_object()) return keys;
  for (const auto& [locale, texts] : table.items()) {
    (void)locale;
    if (!texts.is_object()) continue;
    for (const auto& [key, text] : texts.items()) {
      (void)text;
      if (keys.size() < 64) keys.push_back(key);
    }
  }
  return keys;
}

void show(const std::string& text) {
  const engine::RichTextDocument doc = engine::parseRichText(text);
  engine::TextLayoutRequest request;
  request.runs = &doc.runs;
  request.rect = {0, 0, 400, 120};
  request.font.size = 28;
  const engine::TextLayoutResult laid = engine::layoutText(request, engine::TextLayout::metrics());
  if (!std::isfinite(laid.preferredSize.x) || !std::isfinite(laid.preferredSize.y))
    fuzz::fail("the text '" + text + "' lays out to a size that is not finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> files = fuzz::splitFiles(fuzz::text(data, size), "#locales");
  fuzz::clearFolder(contentRoot());
  fuzz::writeFile(contentRoot() + "/strings/Fuzz.json", files[0]);
  if (files.size() > 1) fuzz::writeFile(contentRoot() + "/strings/locales.json", files[1]);
  fuzz::freshWorld({contentRoot()});

  const std::vector<engine::LocaleInfo> locales = Localization::availableLocales();
  if (locales.empty()) fuzz::fail("no locale at all");
  const json table = json::parse(files[0], nullptr, false);
  const std::vector<std::string> keys = keysOf(table);
  for (size_t i = 0; i < locales.size() && i < 16; ++i) {
    if (locales[i].code.empty()) fuzz::fail("a locale without a code");
    if (!Localization::selectLocale(static_cast<int>(i))) fuzz::fail("a listed locale cannot be selected");
    const std::string& code = Localization::selectedLocale().code;
    for (const std::string& key : keys) {
      const std::string* want = textOf(table, code, key);
      if (!want) want = textOf(table, "en", key);
      const std::string got = Localization::getString("Fuzz", key);
      if (got != (want ? *want : key)) fuzz::fail("'" + key + "' in " + code + " reads as '" + got + "'");
      show(got);
    }
  }
  if (Localization::selectLocale(static_cast<int>(locales.size()))) fuzz::fail("a locale past the list was selected");
  engine::World::current().step(1.0f / 60.0f);
  engine::World::current().step(1.0f / 60.0f);
  if (!Localization::isInitialized()) fuzz::fail("the strings never finish initialising");
  return 0;
}
