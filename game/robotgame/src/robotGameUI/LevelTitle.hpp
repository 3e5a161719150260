// The level's title as the player reads it on the banner and the HUD.
//
// The level pages number their icons from 1, and an icon sets
// GameData::levelCurrent to its own number (0 is the assembly board). The
// title shows that same number, so the icon "1" opens "Level 1"; only the
// template's name is one higher ("marvokLevels/Level2" for level 1).
#pragma once

#include <string>

// The localized word "level" (table "UIBasics"), a space and the number of
// the level being played.
std::string levelTitle();
