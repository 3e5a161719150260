// What one toast shows, and for how long.
#pragma once

#include <string>

struct ToastInfo {
  std::string IconID;   // a picture under "uiItemIcon/"; "" for a text-only toast
  std::string Message;
  float timeDelay = 2;  // seconds the toast stays before it leaves
};
