// The birthday panel: a summary page (the chosen date and the final OK) and
// a picker page (month, day and year fields, each with a pop-up scroll list,
// and its own OK). The choice goes into DataBirthday; finishing the panel
// resets the stored consent through the ad layer and raises
// GameEvent::OnBirthdaySelectComplete, which the settings panel turns into
// the tracking pre-prompt.
//
// The lists are built once, on the first activation: 31 days and 12 months
// from the largest down, and the 99 years from last year back, newest first.
// An entry is a copy of the template `MMDDYYPicker` named "SelectDateDD7",
// "SelectDateMM12", "SelectDateYY2001"; its click binding passes the entry's
// own object (retargeted to each copy), and the name tells what was picked.
// After every pick the day is clamped to the month (Gregorian leap years;
// February without a year yet allows 29).
//
// An OK with something missing flickers the red frame of what is missing
// (the summary field, else the first missing of month, day, year): on and off
// at 0.1 s steps, 0.6 s in all, and both OK buttons do nothing meanwhile.
// Every enable starts the panel over: nothing chosen survives a reopen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

class UIBirthday : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UIBirthday)

 public:
  engine::Ref<engine::GameObject> uiBirthday;        // the summary page
  engine::Ref<engine::GameObject> uiBirthdaySelect;  // the picker page
  engine::Ref<engine::GameObject> redBoxMMDDYY, redBoxMM, redBoxDD, redBoxYY;
  engine::Ref<engine::Text> textMMDDYY;
  engine::Ref<engine::Text> textMM, textDD, textYY;
  engine::Ref<engine::ScrollRect> ScrollViewDD, ScrollViewMM, ScrollViewYY;
  engine::Ref<engine::GameObject> ScrollViewContentDD, ScrollViewContentMM, ScrollViewContentYY;
  engine::Ref<engine::Button> MMDDYYPicker;  // the entry template, with a child "Text"
  engine::Ref<engine::GameObject> redBoxCurrent;
  int DD = 0, MM = 0, YY = 0;
  std::vector<engine::Ref<engine::Button>> listButtonPicker;
  bool flickering = false;

  static constexpr float flickerStep = 0.1f;
  static constexpr int yearsOffered = 99;

  void ButtonMMDDYY();
  void ButtonMM();
  void ButtonDD();
  void ButtonYY();
  void ButtonMMDDYYPicker(engine::GameObject* target);
  void ButtonDatePickerOK();
  void ButtonBirthdayOK();

  void setupMMDDYYPicker();
  void setButtonPicker();
  void reset();
  void hideAllScrollView();
  bool selected();
  void OnBirthdaySelectComplete();
  engine::Routine RedBoxFlicker();

  // What an entry's name says: which field ('M', 'D', 'Y', or 0 for none)
  // and its number. Names that do not end in a plain decimal number say none.
  struct Pick {
    char field = 0;
    int value = 0;
  };
  static Pick parseEntryName(const std::string& name);
  // The day after a pick, clamped to the month (and the year's February).
  static int clampDay(int day, int month, int year);

  void Start() override;
  void OnEnable() override;
  static void declare(engine::TypeBuilder<UIBirthday>& t);

 private:
  void addEntry(engine::GameObject* content, const char* prefix, int n);
  bool built_ = false;
};
