/*
 * Turns the command line into an Options record, or into a message for the first argument that
 * cannot be used, and holds the help text. parseOptions walks the arguments once, left to right,
 * and hands values with a format to the small parsers above it; those answer only true or false,
 * and parseOptions words the message. Ad network and debug settings are tried on throwaway objects
 * and kept as text. Rules that tie options together are checked after the walk, so the order of
 * arguments does not matter to them. LevelRun::fromOptions works on the finished record and may
 * still change it.
 */
#include "app/Options.hpp"

#include <cstdlib>

#include "engine/ads/OfflineSettings.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "game/vantrel/debug/GameDebug.hpp"

namespace app {

namespace {
// Succeeds only when the whole text is one decimal number: "12" passes, while "12a" stops at the
// "a" and fails. `out` is written even on failure, so callers parse into a local and copy it once
// their own checks have passed. A number too long for the type comes back as the nearest limit of
// long long and still counts as parsed; callers with an upper bound turn it down there.
bool parseInt(const std::string& s, long long& out) {
  // With empty text strtoll stops at once on the terminator, which the test below would take for a
  // complete number.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0';
}

// "1280x640"
bool parseSize(const std::string& s, int& w, int& h) {
  // Splits at the first x: "1280x640" gives x = 4, then "1280" and "640". A second x lands in the
  // height part and fails there, and a missing side fails as empty text.
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  long long a = 0, b = 0;
  if (!parseInt(s.substr(0, x), a) || !parseInt(s.substr(x + 1), b)) return false;
  // Compared while still long long, so a huge number is refused before the casts to int could cut
  // it down to something plausible.
  if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  // Both sides are known to be good by now; a refused size leaves the caller's width and height as
  // they were.
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// The names come from the override table, so an entry added there is accepted on the command line
// without a new branch in parseOptions. The help text has to be extended by hand.
bool isAdNetworkOption(const std::string& arg) {
  for (const auto& o : engine::ads::OfflineSettings::overrideTable())
    if (arg == std::string("--") + o.name) return true;
  return false;
}

// Seconds as "0.05" or "1/20", from 1/240 s to 0.1 s: the frame times a
// window may step with (the loop clamps longer frames to 0.1 s).
bool parseFrameTime(const std::string& s, float& out) {
  double seconds = 0;
  // The fraction form needs at least one character after the slash. A bare "1/" takes the other
  // branch, where strtod stops at the slash and the text is refused.
  if (s.size() > 2 && s.compare(0, 2, "1/") == 0) {
    long long n = 0;
    // Zero has to be refused before the division. For "1/20" n is 20 and seconds becomes 0.05.
    if (!parseInt(s.substr(2), n) || n <= 0) return false;
    seconds = 1.0 / static_cast<double>(n);
  } else {
    if (s.empty() || s.size() > 32) return false;
    char* end = nullptr;
    // strtod also reads words such as "nan" and "inf". The range test further down is written as a
    // negated "inside the range", so that a NaN, for which every comparison is false, is refused
    // as well.
    seconds = std::strtod(s.c_str(), &end);
    if (!end || *end != '\0') return false;
  }
  // The ends are 1/240 and 1/10 as written, whatever the rounding of the division.
  if (!(seconds >= 1.0 / 240 - 1e-9 && seconds <= 0.1 + 1e-9)) return false;
  out = static_cast<float>(seconds);
  return true;
}

// The match is exact and in lower case. Any other word returns false and leaves `out` alone, so
// the level set before stays.
bool parseLogLevel(const std::string& s, engine::LogLevel& out) {
  if (s == "info") out = engine::LogLevel::Info;
  else if (s == "warning") out = engine::LogLevel::Warning;
  else if (s == "error") out = engine::LogLevel::Error;
  else return false;
  return true;
}

// "left,right,top,bottom"
bool parseInsets(const std::string& s, Insets& out) {
  long long v[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // From `start` on, so each pass sees just the next part: for "10,0,24,8" the parts begin at 0,
    // 3, 5 and 8.
    size_t comma = s.find(',', start);
    // The first three parts must end in a comma and the fourth must not. "1,2,3" fails at i = 2
    // for want of a comma, and "1,2,3,4,5" at i = 3 because one is still there.
    if ((comma == std::string::npos) != (i == 3)) return false;
    std::string part = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!parseInt(part, v[i]) || v[i] < 0 || v[i] > 4096) return false;
    // After the fourth part `comma` is npos and this wraps round to 0, but the loop ends before
    // `start` is read again.
    start = comma + 1;
  }
  // Assigned in one go after all four parts have passed, so a bad list never leaves half of its
  // margins behind.
  out = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
  return true;
}
}  // namespace

// One long literal with its columns aligned by hand. It repeats limits and defaults that are
// enforced elsewhere, such as the 64 pixel minimum behind --size or the 1/240 to 0.1 range of
// parseFrameTime, so a change to either side needs the other changed too.
std::string usage() {
  return "Usage: grendivar [options]\n"
         "\n"
         "Build a robot on an assembly board, then play twelve platform levels with it.\n"
         "\n"
         "  --help                  show this text and exit\n"
         "  --version               show the version and the commit it was built from, and exit\n"
         "  --headless              run without a window (for tests, screenshots and scripted play)\n"
         "  --draw                  headless: draw every frame with the software renderer, as a\n"
         "                          window would (to time drawn runs); without it only the\n"
         "                          frames someone looks at are drawn\n"
         "  --frames N              run N frames, then exit\n"
         "  --frame-time S          headless: every frame lasts S seconds (0.05 or 1/20; 1/240\n"
         "                          to 0.1) instead of 1/60, to probe the game at the frame\n"
         "                          times a window may have; a replay is not expected to finish\n"
         "  --screenshot [FILE]     write the last frame as a PNG: to FILE where it names a\n"
         "                          folder (shots/a.png, ./a.png), a bare name into the\n"
         "                          screenshot folder, no FILE under a dated name there\n"
         "  --scene NAME            start in scene NAME instead of the first scene; the developer\n"
         "                          scenes are DevKit, DevUiTest, DevPool, DevBullets,\n"
         "                          DevBoomerang and DevPointer (README: what each shows)\n"
         "  --content DIR           read the game's content from DIR (again for more folders,\n"
         "                          searched in order; also GRENDIVAR_CONTENT_DIR, with ':'\n"
         "                          between folders)\n"
         "  --seed N                seed of the shared random generator\n"
         "  --log-level LEVEL       the least a log line must be to appear on stderr: info\n"
         "                          (the default), warning or error\n"
         "  -q, --quiet             only errors on stderr (--log-level error)\n"
         "  -v, --verbose           every log line on stderr (--log-level info)\n"
         "\n"
         "  --size WxH              window (or off-screen picture) size in pixels, default 1280x640\n"
         "  --fullscreen            start in fullscreen (F11 toggles it)\n"
         "  --no-vsync              do not wait for the display between frames\n"
         "  --insets L,R,T,B        pretend the screen has unsafe margins (a notch, round corners)\n"
         "  --mouse-as-touch        the mouse acts as a finger on a touch screen\n"
         "  --virtual-pad FILE      in a window: a game pad made of software, driven by the lines\n"
         "                          written to FILE (a named pipe): plug, unplug, press/release/tap\n"
         "                          BUTTON (a b x y start back dpup ...), axis AXIS VALUE\n"
         "\n"
         "  --data-dir DIR          keep the save file and the preferences in DIR\n"
         "                          (also GRENDIVAR_DATA_DIR)\n"
         "  --app-data-dir DIR      the application's data folder (developer screenshots)\n"
         "  --platform NAME         pretend to run on Android, iOS, Linux, Windows, macOS or Web\n"
         "  --system-language NAME  pretend the OS language is NAME (English, ChineseSimplified,\n"
         "                          ChineseTraditional, Chinese, Japanese, ...)\n"
         "  --culture LOCALE        write dates the way LOCALE does (en_US, zh_CN, de_DE, ...)\n"
         "  --font FILE             draw every text with this font file\n"
         "\n"
         "The offline ad network (ads show on Android and iOS, real or pretended by\n"
         "--platform; content/settings/offline-ad-network.json holds the defaults):\n"
         "  --ad-fill yes|no        loads answer with an ad, or fail (GRENDIVAR_AD_FILL)\n"
         "  --ad-error KIND         how loads fail when they do not fill: no-fill, network,\n"
         "                          internal or invalid-request (GRENDIVAR_AD_ERROR)\n"
         "  --ad-latency SECONDS    how long a load takes, 0 to 60 (GRENDIVAR_AD_LATENCY)\n"
         "  --consent-region eea|elsewhere\n"
         "                          where the device is for the consent step\n"
         "                          (GRENDIVAR_CONSENT_REGION)\n"
         "  --consent-form yes|no   whether a consent form exists (GRENDIVAR_CONSENT_FORM)\n"
         "  --consent-update ok|error\n"
         "                          whether the consent update succeeds\n"
         "                          (GRENDIVAR_CONSENT_UPDATE)\n"
         "\n"
         "  --debug LIST            developer switches on from the start, by name, comma-separated:\n"
         "                          isDebugUIShow (the debug panel's buttons), FPS, isDebug (no\n"
         "                          saving), playerHPLock, enemyOneShootKill, isUnlockAllLevel,\n"
         "                          isGizmosShow (the debug drawing), dontInitUMP, dontInitAdmob,\n"
         "                          EEADebug, AdmobDebug, ...; NAME=off turns one off. The\n"
         "                          environment's GRENDIVAR_DEBUG holds a list too, applied first\n"
         "  --splash                show the studio splash before the title in a headless run too\n"
         "                          (a window shows it unless --level, --record or --replay)\n"
         "\n"
         "  --level N               start straight in level N (0 the assembly board, 1 to 12\n"
         "                          the platform levels)\n"
         "  --record FILE           in a window: record the input into FILE (fixed 1/60 s\n"
         "                          frames); with --level, of that level on a fresh progress\n"
         "                          record, without it of the whole game from its first scene\n"
         "  --frame-beacon          with --record: print \"frame N\" as each frame starts, for\n"
         "                          a player that times its keys by the game's frames\n"
         "  --replay FILE           headless: play FILE back; a level's recording (with --level)\n"
         "                          prints \"level N complete stars S score X\", \"level N failed\"\n"
         "                          or \"level N unfinished\" and exits 0 only on completion; a\n"
         "                          recording of the whole game prints \"replay finished in\n"
         "                          SCENE\" when its input has run out. Both play on a progress\n"
         "                          of their own, unless --data-dir names the folder to use\n"
         "\n"
         "  --audio-out FILE        write the mixed sound of the run to FILE (a 16-bit 44.1 kHz\n"
         "                          stereo WAV, 735 frames of sound for every 1/60 s frame)\n"
         "  --audio-cues FILE       write every sound the run asked for to FILE, one\n"
         "                          \"FRAME PATH\" line each\n"
         "  --no-sound              in a window: open no sound device\n"
         "  --linger N              a replay runs N more frames after its result (the\n"
         "                          result stays the same; its jingle is heard in --audio-out)\n"
         "\n"
         "Keys:\n"
         "  A and D or the arrows run, J, Space, W or Up jump, K attacks, L throws a bomb,\n"
         "  Escape pauses; F11 toggles fullscreen, F12 saves a screenshot. A game pad plays\n"
         "  too (stick or d-pad, A jump, X attack, Y or B bomb, Start pause).\n"
         "\n"
         "Files:\n"
         "  The content is found beside the program (an install's ../share/grendivar, or\n"
         "  the folders a development build lists in grendivar-content.txt), else in the\n"
         "  data folder of the prefix the game was built for. The save file and the\n"
         "  preferences are kept in the data folder (--data-dir, else GRENDIVAR_DATA_DIR,\n"
         "  else ~/.local/share/Grendivar). Screenshots go to the pictures folder's\n"
         "  Grendivar folder (XDG_PICTURES_DIR, or the one ~/.config/user-dirs.dirs names),\n"
         "  else to the data folder's screenshots folder, named by the local date and time\n"
         "  (grendivar-2026-12-25_15-04-05.png), so that they sort by date.\n"
         "\n"
         "Exit status:\n"
         "  0 done, 1 content missing or incomplete, 2 bad options (a level that does not\n"
         "  exist among them), 3 no display or window, 4 the screenshot could not be\n"
         "  written, 5 a replayed level was not completed, 6 the sound file could not be\n"
         "  written.\n";
}

// The first problem ends the walk: its message goes into r.error, and the result returns with
// whatever options were read before it. Most single-value options simply overwrite their field, so
// the last one given wins; --content, --debug and the ad network options add up instead.
ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Remembers that the option was given, since o.frameTime alone cannot tell an explicit 1/60 from
  // the default.
  bool frameTimeGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // Bound to the option itself before `value` moves i on, so messages built later still name the
    // option and not its value.
    const std::string& a = args[i];
    // Takes the next argument as the value and steps i past it, so the loop does not read it again
    // as an option. What it looks like plays no part: "--frames -5" gets the message about whole
    // numbers, not the one about a missing value.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    // The walk goes on after --help and --version, so a bad argument behind them still produces an
    // error.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--quiet" || a == "-q") {
      // Shares one field with --verbose and --log-level, so "-q -v" ends at info and "-v -q" at
      // error.
      o.logLevel = engine::LogLevel::Error;
    } else if (a == "--verbose" || a == "-v") {
      o.logLevel = engine::LogLevel::Info;
    } else if (a == "--log-level") {
      if (!value(v)) return r;
      if (!parseLogLevel(v, o.logLevel)) {
        r.error = "--log-level needs info, warning or error, not '" + v + "'";
        return r;
      }
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--draw") {
      o.draw = true;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      // The upper limit keeps the number within int for the cast below. As negative counts are
      // refused, a negative o.frames after the walk can only mean that --frames was not given.
      if (!parseInt(v, n) || n < 0 || n > 100000000) {
        r.error = "--frames needs a whole number of frames, not '" + v + "'";
        return r;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--frame-time") {
      if (!value(v)) return r;
      if (!parseFrameTime(v, o.frameTime)) {
        r.error = "--frame-time needs seconds from 1/240 to 0.1 (0.05 or 1/20), not '" + v + "'";
        return r;
      }
      frameTimeGiven = true;
    } else if (a == "--screenshot") {
      // The file is optional: what follows may be the next option.
      if (i + 1 < args.size() && !(args[i + 1].size() > 1 && args[i + 1][0] == '-')) {
        // Reached when the next argument does not look like an option: "--screenshot a.png" takes
        // the file, while "--screenshot --frames 10" goes to the dated name and leaves --frames
        // for the next pass. A lone "-" counts as a file name; a longer name with a leading dash
        // has to be written as "./-a.png".
        o.screenshot = args[++i];
        o.screenshotDated = false;
      } else {
        // Both branches set both fields, so a later --screenshot fully replaces an earlier one.
        o.screenshot.clear();
        o.screenshotDated = true;
      }
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
    } else if (a == "--content") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--content needs a folder";
        return r;
      }
      // Appended, not replaced: the folders are searched in the order given.
      o.contentDirs.push_back(v);
    } else if (a == "--seed") {
      if (!value(v)) return r;
      if (!parseInt(v, n) || n < 0) {
        r.error = "--seed needs a whole number, not '" + v + "'";
        return r;
      }
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--size") {
      if (!value(v)) return r;
      if (!parseSize(v, o.width, o.height)) {
        r.error = "--size needs WIDTHxHEIGHT in pixels (64 to 8192 each), not '" + v + "'";
        return r;
      }
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--insets") {
      if (!value(v)) return r;
      if (!parseInsets(v, o.insets)) {
        r.error = "--insets needs four whole numbers of pixels, left,right,top,bottom, not '" + v + "'";
        return r;
      }
    } else if (a == "--mouse-as-touch") {
      o.mouseAsTouch = true;
    } else if (a == "--virtual-pad") {
      if (!value(o.virtualPad)) return r;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--app-data-dir") {
      if (!value(o.appDataDir)) return r;
    } else if (a == "--platform") {
      if (!value(o.platform)) return r;
      // Parsed only to refuse an unknown name here; the options keep the text, and `p` is dropped.
      // The system language below is handled the same way.
      engine::RuntimePlatform p;
      if (!engine::parseRuntimePlatform(o.platform, p)) {
        r.error = "--platform needs one of Android, iOS, Linux, Windows, macOS, Web, not '" + o.platform + "'";
        return r;
      }
    } else if (a == "--system-language") {
      if (!value(o.systemLanguage)) return r;
      engine::SystemLanguage l;
      if (!engine::parseSystemLanguage(o.systemLanguage, l)) {
        r.error = "--system-language needs a language name such as English or ChineseSimplified, not '" +
                  o.systemLanguage + "'";
        return r;
      }
    } else if (a == "--culture") {
      if (!value(o.culture)) return r;
    } else if (a == "--font") {
      if (!value(o.font)) return r;
    } else if (isAdNetworkOption(a)) {
      if (!value(v)) return r;
      // A throwaway object tries the setting, so that a bad value is reported while the command
      // line is being read. r.error is passed along to receive the message.
      engine::ads::OfflineSettings probe;
      if (!probe.apply(a.substr(2), v, r.error)) return r;
      // Stored without the two dashes, as name and value: "--ad-fill no" becomes the pair ad-fill
      // and no. Repeats are all kept, in order.
      o.adNetwork.emplace_back(a.substr(2), v);
    } else if (a == "--debug") {
      if (!value(v)) return r;
      // Each list is checked by itself before it is joined to the earlier ones, so the message
      // concerns the argument just read.
      std::vector<GameDebug::SwitchSetting> probe;
      std::string why;
      if (!GameDebug::parseSwitchList(v, probe, why)) {
        r.error = "--debug: " + why;
        return r;
      }
      // The comma goes in only between lists: "--debug FPS --debug isDebug=off" gives
      // "FPS,isDebug=off".
      o.debug += (o.debug.empty() ? "" : ",") + v;
    } else if (a == "--splash") {
      o.splash = true;
    } else if (a == "--level") {
      if (!value(v)) return r;
      // Which levels exist is the content's to say (checked once it is found).
      if (!parseInt(v, n) || n < 0 || n > 1000000) {
        r.error = "--level needs a level number (0 the assembly board, 1 and up the platform levels), not '" + v + "'";
        return r;
      }
      // Never negative here, which matters because LevelRun::fromOptions reads a negative level as
      // "no level asked for" and then plays the whole game or makes no run at all.
      o.level = static_cast<int>(n);
    } else if (a == "--record") {
      if (!value(o.record)) return r;
    } else if (a == "--frame-beacon") {
      o.frameBeacon = true;
    } else if (a == "--replay") {
      if (!value(o.replay)) return r;
    } else if (a == "--audio-out") {
      if (!value(o.audioOut)) return r;
    } else if (a == "--audio-cues") {
      if (!value(o.audioCues)) return r;
    } else if (a == "--no-sound") {
      o.noSound = true;
    } else if (a == "--linger") {
      if (!value(v)) return r;
      if (!parseInt(v, n) || n < 0 || n > 100000) {
        r.error = "--linger needs a whole number of frames, not '" + v + "'";
        return r;
      }
      o.linger = static_cast<int>(n);
    } else {
      // Also catches stray words, such as a second file name after --screenshot, because no option
      // stands without its dashes.
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  // From here on the rules look at the finished record, so "--screenshot a.png --frames 10" and
  // the reverse order are judged alike.
  if (!o.headless && wantsScreenshot(o) && o.frames < 0) {
    r.error = "--screenshot in a window needs --frames N (the frame to capture)";
    return r;
  }
  if (!o.record.empty() && !o.replay.empty()) {
    r.error = "--record and --replay cannot be used together";
    return r;
  }
  // LevelRun::fromOptions passes the beacon on only while setting up a recording, so without one
  // the option would silently do nothing.
  if (o.frameBeacon && o.record.empty()) {
    r.error = "--frame-beacon goes with --record";
    return r;
  }
  if (frameTimeGiven && !o.headless) {
    r.error = "--frame-time steps headless runs (a window steps with its clock); add --headless";
    return r;
  }
  if (!o.virtualPad.empty() && o.headless) {
    r.error = "--virtual-pad plays in a window; leave out --headless";
    return r;
  }
  if (o.draw && !o.headless) {
    r.error = "--draw is for headless runs (a window draws every frame); add --headless";
    return r;
  }
  if (!o.record.empty() && o.headless) {
    r.error = "--record plays in a window; leave out --headless";
    return r;
  }
  // Done last because --size may come after --insets. Margins that just meet are refused too: on
  // 1280x640, top 320 and bottom 320 add up to 640 and leave no row, while 320 and 319 leave one
  // and pass.
  if (o.insets.left + o.insets.right >= o.width || o.insets.top + o.insets.bottom >= o.height) {
    r.error = "--insets leave no room on a " + std::to_string(o.width) + "x" + std::to_string(o.height) + " screen";
    return r;
  }
  return r;
}

}  // namespace app
