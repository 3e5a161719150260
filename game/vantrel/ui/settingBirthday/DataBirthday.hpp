// The player's birthday and the age derived from it, kept in the preference
// store. The age decides the ads' content rating and whether ad and consent
// requests are marked as coming from a minor.
//
// Age rule: the current calendar year minus the birth year; month and day do
// not count (a player born in December is a year older from January on).
// "SetBirthdayYYMMDD-1" holds, despite its name, the date the birthday was
// entered, as a short date in the device's culture (9/26/2023 in US English).
#pragma once

#include <string>

#include "engine/platform/DateTime.hpp"

class DataBirthday {
 public:
  static int MM;  // birth month 1-12; 0 = not set
  static int DD;  // birth day 1-31; 0 = not set
  static int YY;  // birth year; 0 = not set
  // Current year - YY; keeps its previous value (0 at start) while YY is 0.
  static int age;
  // The stored entry date as read by the last load.
  static std::string SetBirthdayYYMMDD;
  static bool inited;

  static constexpr const char* keyEntryDate = "SetBirthdayYYMMDD-1";
  static constexpr const char* keyMonth = "BirthdayM-1";
  static constexpr const char* keyDay = "BirthdayD-1";
  static constexpr const char* keyYear = "BirthdayY-1";

  // Reads the four keys, computes the age, sets `inited`.
  static void load();
  // Writes today's date and the three numbers, recomputes the age. The
  // static entry date keeps the last load's value until the next load.
  static void save();
  // A birthday is stored when any of the three numbers is set.
  static bool isStored() { return MM != 0 || DD != 0 || YY != 0; }

  // Whether the player must be asked for the birthday (again): nothing is
  // stored, or the entry date of the last load lies more than 30 days before
  // `today`. Both dates go through the current culture's short date, as they
  // were written. An entry date that does not read back (the culture changed
  // between two starts, or the preference was edited) counts as due, with one
  // log line; the stored birthday itself is kept.
  static bool isDue(const engine::DateTime& today);
  static constexpr double dueAfterDays = 30.0;

  static void reset();  // every static back to its start value (tests)
};
