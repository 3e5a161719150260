// Command-line options of the game binary.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"

namespace app {

struct Insets {
  int left = 0, right = 0, top = 0, bottom = 0;
};

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool draw = false;            // headless: draw every frame (to time drawn runs)
  int frames = -1;              // -1: run until the window closes (headless: 1 frame)
  float frameTime = 1.0f / 60;  // headless: the length of every frame, in seconds
  // PNG of the last frame, as given: a bare file name goes into the pictures
  // folder (app/Screenshots.hpp), as does a dated name when the option has
  // no value (screenshotDated).
  std::string screenshot;
  bool screenshotDated = false;
  std::vector<std::string> contentDirs;  // the content folders, in order, instead of the ones found
  engine::LogLevel logLevel = engine::LogLevel::Info;  // the least a line must be to reach stderr
  std::string scene;            // start here instead of the first scene
  unsigned long long seed = 20260101;

  int width = 1280;             // window (or off-screen picture) size
  int height = 640;
  bool fullscreen = false;
  bool vsync = true;
  Insets insets;                // simulated unsafe margins, in pixels
  bool mouseAsTouch = false;
  std::string virtualPad;       // in a window: a software game pad driven by the commands in this file

  std::string dataDir;          // persistent data folder (save file, preferences)
  std::string appDataDir;       // the application's data folder (developer screenshots)
  std::string platform;         // pretend to run on this OS ("Android", "iOS", "Web", ...)
  std::string systemLanguage;   // pretend the OS language is this ("ChineseSimplified", ...)
  std::string culture;          // date formats of this locale ("en_US", "zh_CN")
  std::string font;             // draw every text with this font file
  // The offline ad network's behaviour, by option name without the dashes
  // ("ad-fill" -> "no"), in the order given.
  std::vector<std::pair<std::string, std::string>> adNetwork;

  // Developer switches (GameDebug) set at start-up: the list as given to
  // --debug ("isDebugUIShow,FPS"), checked when parsed; GRENDIVAR_DEBUG comes first.
  std::string debug;
  bool splash = false;          // show the start-up splash in a headless run too

  int level = -1;               // start straight in this level (0 the board, 1..12 platform levels;
                                // the content decides which exist)
  std::string record;           // record the input of the level into this file (window)
  bool frameBeacon = false;     // while recording, print "frame N" as each frame starts
  std::string replay;           // play this recording back (headless)

  std::string audioOut;         // WAV of the run's mixed sound
  std::string audioCues;        // "FRAME PATH" for every sound the run asked for
  bool noSound = false;         // a window without a sound device
  int linger = 0;               // frames a replay runs on after its result
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: print it with the usage and exit 2
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

// Whether the run writes a screenshot of its last frame.
inline bool wantsScreenshot(const Options& o) { return !o.screenshot.empty() || o.screenshotDated; }

}  // namespace app
