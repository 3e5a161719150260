// The toast host as the spine sees it. The debug panel's test button shows a
// toast, but the toast host lives in the kit, which the spine cannot
// include; so the kit installs its one operation here (registerKitTypes)
// and the spine calls through it. Until something is installed a toast is
// only written to the log.
#pragma once

#include <functional>
#include <string>

class ToastLayer {
 public:
  using LogOp = std::function<void(const std::string& message, float timeDelay)>;
  // Replaces the operation; returns the one it replaced (tests put it back).
  static LogOp install(LogOp op);

  // Toast::Log(message, timeDelay) once the kit is installed.
  static void Log(const std::string& message, float timeDelay);
};
