/*
 * Checks the command line parser by giving parseOptions argument lists and looking at the two
 * halves of what it returns: an error text, empty on success, and the filled options. Accepted
 * lines are compared field by field, defaults included. Refused lines are looked up by a piece of
 * their message. Further cases fix how options depend on each other, such as --frame-time on
 * --headless, and what happens when an option is repeated.
 */
#include <gtest/gtest.h>

#include "app/Options.hpp"

namespace {

using app::parseOptions;

TEST(AppOptions, ValuesAreReadIntoTheirSettings) {
  // One long line covers many options at once. The insets list starts with the left and ends with
  // the bottom, so 88,0,0,21 gives left 88 and bottom 21.
  auto r = parseOptions({"--headless", "--frames", "120", "--screenshot", "out.png", "--size", "1600x800", "--insets",
                         "88,0,0,21", "--platform", "web", "--system-language", "ChineseTraditional", "--data-dir",
                         "/tmp/d", "--mouse-as-touch", "--no-vsync", "--culture", "en_US", "--font", "/tmp/f.ttf"});
  // ASSERT stops the test here, since settings of a refused line would only add misleading
  // failures below.
  ASSERT_EQ(r.error, "");
  const app::Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.width, 1600);
  EXPECT_EQ(o.height, 800);
  EXPECT_EQ(o.insets.left, 88);
  EXPECT_EQ(o.insets.bottom, 21);
  EXPECT_EQ(o.platform, "web");
  EXPECT_EQ(o.systemLanguage, "ChineseTraditional");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_TRUE(o.mouseAsTouch);
  EXPECT_FALSE(o.vsync);
  EXPECT_FALSE(o.draw) << "headless runs draw only the frames someone looks at";
  // With --headless alone draw is false, and --draw turns it back on.
  EXPECT_TRUE(parseOptions({"--headless", "--draw"}).options.draw);
  EXPECT_EQ(parseOptions({"--virtual-pad", "/tmp/pad"}).options.virtualPad, "/tmp/pad");

  // Writing the sound to a file and --no-sound may stand on one line; neither cancels the other.
  auto sound = parseOptions({"--audio-out", "run.wav", "--audio-cues", "run.cues", "--no-sound", "--linger", "90"});
  ASSERT_EQ(sound.error, "");
  EXPECT_EQ(sound.options.audioOut, "run.wav");
  EXPECT_EQ(sound.options.audioCues, "run.cues");
  EXPECT_TRUE(sound.options.noSound);
  EXPECT_EQ(sound.options.linger, 90);

  auto defaults = parseOptions({});
  ASSERT_EQ(defaults.error, "");
  EXPECT_FALSE(defaults.options.headless) << "the window is the default";
  EXPECT_EQ(defaults.options.audioOut, "");
  EXPECT_FALSE(defaults.options.noSound) << "a window has sound unless asked";
  EXPECT_EQ(defaults.options.linger, 0);
  EXPECT_EQ(defaults.options.width, 1280);
  EXPECT_EQ(defaults.options.height, 640);
  // Compared exactly, so the default has to be the float 1.0f / 60.0f and not a rounded decimal.
  EXPECT_EQ(defaults.options.frameTime, 1.0f / 60.0f) << "the replays' own frame time";
}

// Both ways of writing must give the same number: 1/20 and 0.05 are one frame time. The rows
// include 1/240 and 0.1, which are accepted, while the table of mistakes refuses 1/300 and 0.2.
TEST(AppOptions, FrameTimeIsReadAsSecondsOrAFraction) {
  struct Case {
    const char* text;
    float seconds;
  } cases[] = {{"0.05", 0.05f}, {"1/20", 0.05f}, {"1/240", 1.0f / 240}, {"0.1", 0.1f}, {"1/10", 0.1f}, {"1/60", 1.0f / 60}};
  for (const Case& c : cases) {
    // --headless has to be there, because a frame time without it is refused.
    auto r = parseOptions({"--headless", "--frame-time", c.text});
    ASSERT_EQ(r.error, "") << c.text;
    EXPECT_FLOAT_EQ(r.options.frameTime, c.seconds) << c.text;
  }
}

TEST(AppOptions, MistakesAreRefusedWithAMessage) {
  // The second field is a piece of the message, not all of it, so wording around it can change.
  // Many rows ask just for the option's name, which is the least a user needs to find the mistake.
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--no-such-flag"}, "unknown option '--no-such-flag'"},
      {{"headless"}, "unknown option"},
      {{"--frames"}, "needs a value"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "-1"}, "--frames"},
      {{"--size", "1280"}, "--size"},
      {{"--size", "1280x"}, "--size"},
      {{"--size", "10x10"}, "--size"},
      {{"--size", "99999x640"}, "--size"},
      {{"--insets", "1,2,3"}, "--insets"},
      {{"--insets", "1,2,3,4,5"}, "--insets"},
      {{"--insets", "1,-2,3,4"}, "--insets"},
      {{"--insets", "700,700,0,0"}, "no room"},
      {{"--platform", "Symbian"}, "--platform"},
      {{"--system-language", "chinese"}, "--system-language"},
      {{"--screenshot", "x.png"}, "needs --frames"},
      {{"--frame-beacon"}, "--frame-beacon goes with --record"},
      {{"--audio-out"}, "needs a value"},
      {{"--linger", "-5"}, "--linger"},
      {{"--linger", "soon"}, "--linger"},
      {{"--headless", "--frame-time", "0.2"}, "--frame-time"},
      {{"--headless", "--frame-time", "1/300"}, "--frame-time"},
      {{"--headless", "--frame-time", "0"}, "--frame-time"},
      {{"--headless", "--frame-time", "1/0"}, "--frame-time"},
      {{"--headless", "--frame-time", "fast"}, "--frame-time"},
      {{"--headless", "--frame-time", "0.05s"}, "--frame-time"},
      {{"--headless", "--frame-time", "nan"}, "--frame-time"},
      {{"--frame-time", "0.05"}, "add --headless"},
      {{"--draw"}, "add --headless"},
      {{"--virtual-pad"}, "needs a value"},
      {{"--headless", "--virtual-pad", "/tmp/pad"}, "in a window"},
      {{"--screenshot"}, "needs --frames"},
      {{"--log-level", "debug"}, "--log-level needs info, warning or error"},
      {{"--log-level"}, "needs a value"},
      {{"--content", ""}, "--content needs a folder"},
      {{"--level", "-1"}, "--level"},
      {{"--level", "one"}, "--level"},
      {{"--level", "99999999999"}, "--level"},
  };
  for (const Case& c : cases) {
    auto r = parseOptions(c.args);
    // args[0] is fine to read because each row has at least one argument.
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": '" << r.error << "'";
  }
  // The same option without --headless is refused in the table above for want of --frames.
  EXPECT_EQ(parseOptions({"--headless", "--screenshot", "x.png"}).error, "") << "headless runs one frame by default";
  auto beacon = parseOptions({"--level", "3", "--record", "r.replay", "--frame-beacon"});
  EXPECT_EQ(beacon.error, "");
  EXPECT_TRUE(beacon.options.frameBeacon);
  EXPECT_FALSE(parseOptions({"--record", "r.replay"}).options.frameBeacon);
}

// A missing file name leaves screenshot empty and sets screenshotDated. A lone "-" counts as a
// name although it starts like an option. In the last row the first --screenshot finds another
// option behind it and takes no name; the second then sets b.png and must clear the dated flag
// again.
TEST(AppOptions, TheScreenshotsFileIsOptional) {
  struct Case {
    std::vector<std::string> args;
    const char* file;
    bool dated;
  } cases[] = {
      {{"--headless", "--screenshot", "a.png"}, "a.png", false},
      {{"--headless", "--screenshot", "shots/a.png"}, "shots/a.png", false},
      {{"--headless", "--screenshot"}, "", true},
      {{"--screenshot", "--headless"}, "", true},  // the next option is no file
      {{"--headless", "--screenshot", "-"}, "-", false},
      {{"--headless", "--screenshot", "--screenshot", "b.png"}, "b.png", false},  // the last one counts
  };
  for (const Case& c : cases) {
    auto r = parseOptions(c.args);
    ASSERT_EQ(r.error, "") << c.args.back();
    EXPECT_EQ(r.options.screenshot, c.file) << c.args.back();
    EXPECT_EQ(r.options.screenshotDated, c.dated) << c.args.back();
    // Holds for the empty name too, so code that asks whether a picture is wanted must call this
    // and not test the name.
    EXPECT_TRUE(app::wantsScreenshot(r.options));
  }
  EXPECT_FALSE(app::wantsScreenshot(parseOptions({"--headless"}).options));
}

TEST(AppOptions, VersionLogLevelsContentFoldersAndLevelsAreRead) {
  EXPECT_TRUE(parseOptions({"--version"}).options.version);
  // -q and -v set the same level as --log-level does, so whichever stands last wins: "-q", "-v"
  // ends at Info.
  struct Case {
    std::vector<std::string> args;
    engine::LogLevel level;
  } levels[] = {
      {{}, engine::LogLevel::Info},
      {{"-q"}, engine::LogLevel::Error},
      {{"--quiet"}, engine::LogLevel::Error},
      {{"--log-level", "warning"}, engine::LogLevel::Warning},
      {{"-q", "-v"}, engine::LogLevel::Info},  // the last one counts
      {{"--verbose", "--log-level", "error"}, engine::LogLevel::Error},
  };
  for (const Case& c : levels) {
    auto r = parseOptions(c.args);
    ASSERT_EQ(r.error, "");
    // The first row has no arguments, and back() on an empty vector is undefined, hence the word
    // "default".
    EXPECT_EQ(r.options.logLevel, c.level) << (c.args.empty() ? "default" : c.args.back());
  }
  auto content = parseOptions({"--content", "a", "--content", "b/c"});
  ASSERT_EQ(content.error, "");
  // Repeating --content adds a folder and keeps the order given, unlike --log-level and
  // --screenshot, where the last one replaces the others.
  EXPECT_EQ(content.options.contentDirs, (std::vector<std::string>{"a", "b/c"}));
  // Any level number is read: the content says later whether it exists.
  auto level = parseOptions({"--level", "13"});
  ASSERT_EQ(level.error, "");
  EXPECT_EQ(level.options.level, 13);
}

}  // namespace
