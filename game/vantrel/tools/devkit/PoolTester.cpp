/*
 * Takes objects from the shared pool, lays them out on a grid and gives them back, while counting
 * what happens. out_ holds the taken objects in order, made_ the tally of new ones per name, and
 * place_ the next grid place. Objects can also leave use without a key press, so forgetReturned
 * tidies out_ before anything is given back and before each report.
 */
#include "game/vantrel/tools/devkit/PoolTester.hpp"

#include <algorithm>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Keyboard.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"

GRENDIVAR_DEFINE_COMPONENT(PoolTester, engine::Behaviour)

void PoolTester::declare(engine::TypeBuilder<PoolTester>& t) {
  GRENDIVAR_FIELDS(t, names, report, gridOrigin, gridStep, gridColumns, gridRows, selected);
  t.method("GiveBackLast", &PoolTester::GiveBackLast)
   .method("GiveBackAll", &PoolTester::GiveBackAll);
}

namespace {
// Free means listed in the pool at this moment; without a pool nothing is free.
bool isFree(const engine::GameObject* go) {
  if (!GameObjectPool::instance) return false;
  for (const auto& r : GameObjectPool::instance->listPoolGameObjects)
    if (r.get() == go) return true;
  return false;
}
}  // namespace

// Objects are matched by their own name, so the counts rely on pooled objects bearing the name
// they were asked for by.
PoolTester::Count PoolTester::countOf(const std::string& name) const {
  Count c;
  for (const auto& r : out_)
    if (r && r->name() == name && r->activeSelf() && !isFree(r.get())) ++c.out;
  if (GameObjectPool::instance)
    for (const auto& r : GameObjectPool::instance->listPoolGameObjects)
      if (r && r->name() == name) ++c.free;
  auto it = made_.find(name);
  c.made = it == made_.end() ? 0 : it->second;
  return c;
}

engine::GameObject* PoolTester::Take() {
  if (selected < 0 || selected >= static_cast<int>(names.size())) return nullptr;
  const std::string& name = names[static_cast<size_t>(selected)];
  // The pool does not say whether it reused an object, so the free count is compared: 2 then 1
  // means reuse, 0 then 0 means a new one.
  const int freeBefore = countOf(name).free;
  engine::GameObject* go = GameObjectPool::getGameObjet(name);
  if (countOf(name).free == freeBefore) made_[name] += 1;  // nothing left the free list: a new one
  // At least 1, because the remainder below cannot be taken by zero.
  const int places = std::max(1, gridColumns * gridRows);
  // With 9 columns and 3 rows the 28th object returns to place 0. Place 10 is column 1, row 1,
  // which the default origin and step put at (-4.5, 0.6).
  const int at = place_++ % places;
  const int columns = std::max(1, gridColumns);
  go->transform().setParent(nullptr, false);
  go->transform().setPosition({gridOrigin.x + static_cast<float>(at % columns) * gridStep.x,
                               gridOrigin.y + static_cast<float>(at / columns) * gridStep.y, gridOrigin.z});
  go->setActive(true);
  out_.push_back(go);
  engine::Log::info("DevPool: took " + name);
  return go;
}

void PoolTester::forgetReturned() {
  out_.erase(std::remove_if(out_.begin(), out_.end(),
                            [](const engine::Ref<engine::GameObject>& r) {
                              // The null test must come first, since the other two use the object.
                              return !r || !r->activeSelf() || isFree(r.get());
                            }),
             out_.end());
}

void PoolTester::GiveBackLast() {
  // Drops dead references first, so the last entry is an object that can be named and returned.
  forgetReturned();
  if (out_.empty()) return;
  engine::GameObject* go = out_.back().get();
  out_.pop_back();
  engine::Log::info("DevPool: gave back " + go->name());
  GameObjectPool::returnGameObject(go);
}

void PoolTester::GiveBackAll() {
  // Each call removes at least one entry, so the loop ends.
  forgetReturned();
  while (!out_.empty()) GiveBackLast();
  // Only here does the grid start over; giving back a single object does not free its place.
  place_ = 0;
}

void PoolTester::Update() {
  using engine::Key;
  if (engine::Keyboard* k = engine::Keyboard::current()) {
    const Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                          Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9};
    // With three names, keys 4 to 9 leave the selection as it is.
    for (int i = 0; i < 9 && i < static_cast<int>(names.size()); ++i)
      if (k->wasPressedThisFrame(digits[i])) selected = i;
    if (k->wasPressedThisFrame(Key::Space)) Take();
    if (k->wasPressedThisFrame(Key::Backspace)) GiveBackLast();
    if (k->wasPressedThisFrame(Key::R)) GiveBackAll();
  }
  // Runs after the keys, so the report shows their effect in the same frame.
  forgetReturned();
  writeReport();
}

// The font is not of fixed width: one line per name, the counts in words.
void PoolTester::writeReport() {
  if (!report) return;
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    Count c = countOf(names[i]);
    const bool on = static_cast<int>(i) == selected;
    // The two escapes are the UTF-8 bytes of a middle dot; the space after them ends the second
    // escape, which would otherwise swallow the f.
    std::string line = std::to_string(i + 1) + "  " + names[i] + ":  out " + std::to_string(c.out) + " \xc2\xb7 free " +
                       std::to_string(c.free) + " \xc2\xb7 made " + std::to_string(c.made);
    text += on ? "<color=#c2561a><b>" + line + "</b></color>\n" : line + "\n";
  }
  const size_t pooled = GameObjectPool::instance ? GameObjectPool::instance->listPoolGameObjects.size() : 0;
  text += "in the pool: " + std::to_string(pooled) + ", out: " + std::to_string(out_.size());
  report->setText(text);
}
