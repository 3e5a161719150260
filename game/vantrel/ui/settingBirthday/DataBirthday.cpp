#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"

#include <algorithm>
#include <climits>

#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/PlayerPrefs.hpp"

// Start values are written in reset(), which the registrar runs before main
// and again for every fresh game.
int DataBirthday::MM;
int DataBirthday::DD;
int DataBirthday::YY;
int DataBirthday::age;
std::string DataBirthday::SetBirthdayYYMMDD;
bool DataBirthday::inited;

namespace {
const engine::StaticReset resetDataBirthday(&DataBirthday::reset);

// The year-only age rule. The year comes from the preference file, which
// anyone can edit: a year near the ends of int must not overflow the
// subtraction, so the difference is taken wide and held within int.
int yearsSince(int currentYear, int birthYear) {
  const long long years = static_cast<long long>(currentYear) - birthYear;
  return static_cast<int>(std::clamp<long long>(years, INT_MIN, INT_MAX));
}
}  // namespace

void DataBirthday::load() {
  SetBirthdayYYMMDD = engine::PlayerPrefs::getString(keyEntryDate);
  MM = engine::PlayerPrefs::getInt(keyMonth);
  DD = engine::PlayerPrefs::getInt(keyDay);
  YY = engine::PlayerPrefs::getInt(keyYear);
  if (YY != 0) age = yearsSince(engine::DateTime::now().year, YY);
  engine::Log::infof("DataBirthday 读取设置的生日 MM:", MM, " DD:", DD, " YY:", YY, " age:", age);
  inited = true;
}

void DataBirthday::save() {
  const engine::DateTime today = engine::DateTime::now();
  engine::PlayerPrefs::setString(keyEntryDate, engine::Culture::current().formatShortDate(today));
  engine::PlayerPrefs::setInt(keyMonth, MM);
  engine::PlayerPrefs::setInt(keyDay, DD);
  engine::PlayerPrefs::setInt(keyYear, YY);
  if (YY != 0) {
    age = yearsSince(today.year, YY);
    engine::Log::infof("DataBirthday.load() year:", today.year, " age:", age);
  }
}

bool DataBirthday::isDue(const engine::DateTime& today) {
  if (MM == 0 && DD == 0 && YY == 0) return true;
  const engine::Culture& culture = engine::Culture::current();
  engine::DateTime todayMidnight = today.date();
  culture.parseShortDate(culture.formatShortDate(today), todayMidnight);
  engine::DateTime entered;
  if (!culture.parseShortDate(SetBirthdayYYMMDD, entered)) {
    engine::Log::warning("DataBirthday: the entry date '" + SetBirthdayYYMMDD + "' does not read as a short date of culture '" +
                         culture.name() + "'; asking for the birthday again");
    return true;
  }
  return todayMidnight.daysSince(entered) > dueAfterDays;
}

void DataBirthday::reset() {
  MM = DD = YY = age = 0;
  SetBirthdayYYMMDD.clear();
  inited = false;
}
