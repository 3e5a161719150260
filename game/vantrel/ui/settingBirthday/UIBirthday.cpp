/*
 * Runs the birthday panel: a summary view, a selection view with three scroll lists, and the OK
 * buttons that store the result. Start fills the lists with copies of one template button, and
 * each copy's name carries its value, which ButtonMMDDYYPicker() parses back when it is pressed.
 * MM, DD and YY hold the choice, with 0 meaning not picked. Both OK buttons go through selected(),
 * which either saves to DataBirthday or flickers a red box at what is missing.
 */
#include "game/vantrel/ui/settingBirthday/UIBirthday.hpp"

#include <charconv>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DateTime.hpp"
#include "game/vantrel/ad/UmpManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"

GRENDIVAR_DEFINE_COMPONENT(UIBirthday, engine::Behaviour)

void UIBirthday::declare(engine::TypeBuilder<UIBirthday>& t) {
  GRENDIVAR_FIELDS(t, uiBirthday, uiBirthdaySelect, redBoxMMDDYY, redBoxMM, redBoxDD, redBoxYY, textMMDDYY, textMM, textDD,
                   textYY, ScrollViewDD, ScrollViewMM, ScrollViewYY, ScrollViewContentDD, ScrollViewContentMM,
                   ScrollViewContentYY, MMDDYYPicker, redBoxCurrent, DD, MM, YY, listButtonPicker, flickering);
  // setButtonPicker is registered under the same name that setupMMDDYYPicker() passes to Invoke.
  t.method("ButtonMMDDYY", &UIBirthday::ButtonMMDDYY)
      .method("ButtonMM", &UIBirthday::ButtonMM)
      .method("ButtonDD", &UIBirthday::ButtonDD)
      .method("ButtonYY", &UIBirthday::ButtonYY)
      .method("ButtonMMDDYYPicker", &UIBirthday::ButtonMMDDYYPicker)
      .method("ButtonDatePickerOK", &UIBirthday::ButtonDatePickerOK)
      .method("ButtonBirthdayOK", &UIBirthday::ButtonBirthdayOK)
      .method("setButtonPicker", &UIBirthday::setButtonPicker);
}

namespace {
void show(engine::GameObject* go, bool on) {
  if (go) go->setActive(on);
}
template <typename C>
void show(const engine::Ref<C>& c, bool on) {
  if (C* p = c.get()) p->gameObject().setActive(on);
}
// Being a plain function, this overload wins over the template above for a Ref to a GameObject,
// which is switched directly rather than through a component.
void show(const engine::Ref<engine::GameObject>& go, bool on) { show(go.get(), on); }
void write(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.get()) text->setText(s);
}
}  // namespace

void UIBirthday::OnEnable() { reset(); }

void UIBirthday::Start() {
  // The entries outlive closing and reopening the panel, so they are built once; reset() clears
  // only the choice and the views.
  if (built_) return;
  built_ = true;
  setupMMDDYYPicker();
}

// Clears the panel's own choice; the birthday held in DataBirthday is untouched.
void UIBirthday::reset() {
  redBoxCurrent = redBoxMMDDYY;
  DD = MM = YY = 0;
  // A flicker cut short by closing the panel never reached its end; left
  // set, it would keep both OK buttons dead for good.
  flickering = false;
  show(uiBirthdaySelect, false);
  show(uiBirthday, true);
  show(redBoxMMDDYY, false);
  show(redBoxMM, false);
  show(redBoxDD, false);
  show(redBoxYY, false);
  write(textMMDDYY, "MM / DD / YYYY");
  write(textMM, "??");
  write(textDD, "??");
  write(textYY, "????");
  hideAllScrollView();
  show(MMDDYYPicker, false);
}

void UIBirthday::setupMMDDYYPicker() {
  engine::Log::info("UIBirthday.setupMMDDYYPicker");
  listButtonPicker.clear();
  for (int n = 31; n >= 1; --n) addEntry(ScrollViewContentDD.get(), "SelectDateDD", n);
  for (int n = 12; n >= 1; --n) addEntry(ScrollViewContentMM.get(), "SelectDateMM", n);
  const int year = engine::DateTime::now().year;
  // The current year is not offered: in 2025 the entries start at 2024 and run down for
  // yearsOffered years.
  for (int y = year - 1; y >= year - yearsOffered; --y) addEntry(ScrollViewContentYY.get(), "SelectDateYY", y);
  Invoke("setButtonPicker", 1.0f);
}

void UIBirthday::addEntry(engine::GameObject* content, const char* prefix, int n) {
  engine::Button* templ = MMDDYYPicker.get();
  if (!templ || !content) {
    engine::Log::error("UIBirthday: no entry template or no list content; the list stays empty");
    return;
  }
  engine::GameObject* entry = engine::Instantiate(templ->gameObject(), &content->transform());
  entry->transform().setLocalPosition({0, 0, 0});
  // reset() hides the template, so each copy has to be switched on itself.
  entry->setActive(true);
  // The name is the entry's only record of its value, for example "SelectDateDD31". The prefixes
  // must stay in step with the table in parseEntryName().
  entry->setName(prefix + std::to_string(n));
  if (engine::GameObject* label = entry->findChild("Text"))
    if (auto* text = label->getComponent<engine::Text>()) text->setText(std::to_string(n));
  listButtonPicker.push_back(entry->getComponent<engine::Button>());
}

// Flattens the entries to z = 0, keeping x and y, one second after they were created.
void UIBirthday::setButtonPicker() {
  for (engine::Ref<engine::Button>& b : listButtonPicker) {
    engine::Button* button = b.get();
    if (!button) continue;
    if (auto* rect = button->gameObject().getComponent<engine::RectTransform>()) {
      engine::Vector3 p = rect->anchoredPosition3D();
      rect->setAnchoredPosition3D({p.x, p.y, 0});
    }
  }
}

// Called before a list is opened, so that at most one of the three shows at a time.
void UIBirthday::hideAllScrollView() {
  show(ScrollViewDD, false);
  show(ScrollViewMM, false);
  show(ScrollViewYY, false);
}

void UIBirthday::ButtonMMDDYY() {
  show(uiBirthday, false);
  show(uiBirthdaySelect, true);
}

void UIBirthday::ButtonMM() {
  hideAllScrollView();
  show(ScrollViewMM, true);
}

void UIBirthday::ButtonDD() {
  hideAllScrollView();
  show(ScrollViewDD, true);
}

void UIBirthday::ButtonYY() {
  hideAllScrollView();
  show(ScrollViewYY, true);
}

// "SelectDateYY1999" gives {'Y', 1999}. A name with no number, trailing characters, a zero or a
// value too large for int gives an empty Pick, which the caller logs and ignores.
UIBirthday::Pick UIBirthday::parseEntryName(const std::string& name) {
  static const struct {
    const char* prefix;
    char field;
  } kinds[] = {{"SelectDateMM", 'M'}, {"SelectDateDD", 'D'}, {"SelectDateYY", 'Y'}};
  for (const auto& k : kinds) {
    const std::string prefix = k.prefix;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    // from_chars would accept a minus sign, so the first character must be a digit.
    if (first == last || *first < '0' || *first > '9') return {};
    int value = 0;
    auto [end, err] = std::from_chars(first, last, value);
    if (err != std::errc() || end != last || value <= 0) return {};
    return {k.field, value};
  }
  return {};
}

// Lowers a day to the last one its month has; a day or month of 0 passes through unchanged. While
// the year is unknown, February allows 29: day 31 becomes 29, and picking 2023 later lowers it to
// 28.
int UIBirthday::clampDay(int day, int month, int year) {
  if ((month == 4 || month == 6 || month == 9 || month == 11) && day >= 31) return 30;
  if (month == 2) {
    const bool leapOrUnknown = year == 0 || engine::DateTime::isLeapYear(year);
    if (!leapOrUnknown && day >= 29) return 28;
    if (leapOrUnknown && day >= 30) return 29;
  }
  return day;
}

void UIBirthday::ButtonMMDDYYPicker(engine::GameObject* target) {
  if (!target) {
    engine::Log::error("UIBirthday.ButtonMMDDYYPicker: the binding passed no entry");
    return;
  }
  engine::Log::info("MMDDYYPicker.name:" + target->name());
  const Pick pick = parseEntryName(target->name());
  switch (pick.field) {
    case 'M':
      MM = pick.value;
      write(textMM, std::to_string(MM));
      show(ScrollViewMM, false);
      break;
    case 'D':
      DD = pick.value;
      write(textDD, std::to_string(DD));
      show(ScrollViewDD, false);
      break;
    case 'Y':
      YY = pick.value;
      write(textYY, std::to_string(YY));
      show(ScrollViewYY, false);
      break;
    default: engine::Log::warning("UIBirthday: '" + target->name() + "' is not a date entry; nothing picked");
  }
  DD = clampDay(DD, MM, YY);
  if (DD != 0) write(textDD, std::to_string(DD));
}

// More than a query: a complete date is written to DataBirthday and saved here, so a true result
// means it is already stored. An incomplete one starts the flicker and returns false.
bool UIBirthday::selected() {
  if (flickering) {
    engine::Log::info("selected() false flicker");
    return false;
  }
  if (MM != 0 && DD != 0 && YY != 0) {
    engine::Log::info("UIBithday保存年月日信息");
    DataBirthday::MM = MM;
    DataBirthday::DD = DD;
    DataBirthday::YY = YY;
    DataBirthday::save();
    return true;
  }
  const engine::GameObject* summary = uiBirthday.get();
  // With the summary showing, its single box is marked; otherwise the first missing part is, in
  // the order month, day, year.
  if (summary && summary->activeInHierarchy())
    redBoxCurrent = redBoxMMDDYY;
  else if (MM == 0)
    redBoxCurrent = redBoxMM;
  else if (DD == 0)
    redBoxCurrent = redBoxDD;
  else
    redBoxCurrent = redBoxYY;
  StartCoroutine(RedBoxFlicker());
  engine::Log::info("selected() false == 0");
  return false;
}

// The box goes on at once, then off, on, off, on, off for counter 1 to 5, so it shows three times
// over six flickerStep waits. While flickering is set, selected() returns early, so another OK
// press cannot start a second routine or change redBoxCurrent under this one.
engine::Routine UIBirthday::RedBoxFlicker() {
  flickering = true;
  show(redBoxCurrent, true);
  int counter = 1;
  co_await engine::WaitForSeconds(flickerStep);
  while (counter <= 5) {
    show(redBoxCurrent, counter % 2 == 0);
    ++counter;
    co_await engine::WaitForSeconds(flickerStep);
  }
  flickering = false;
  show(redBoxCurrent, false);
}

// The date is already saved by the time the summary text is written; its numbers are not padded,
// as in "2 / 9 / 2001".
void UIBirthday::ButtonDatePickerOK() {
  if (!selected()) return;
  engine::Log::info("ButtonDatePickerOK");
  show(uiBirthdaySelect, false);
  show(uiBirthday, true);
  write(textMMDDYY, std::to_string(MM) + " / " + std::to_string(DD) + " / " + std::to_string(YY));
}

void UIBirthday::ButtonBirthdayOK() {
  if (!selected()) return;
  show(uiBirthdaySelect, false);
  show(uiBirthday, true);
  gameObject().setActive(false);
  // The Web build has no consent step to reset.
  if (!GameData::isWeb()) UmpManager::Reset();
  // Raised last, so listeners find the new birthday and age already in DataBirthday and the panel
  // already deactivated.
  OnBirthdaySelectComplete();
}

void UIBirthday::OnBirthdaySelectComplete() { GameEvent::OnBirthdaySelectComplete.raise(this); }
