// The window's frames are called by whoever owns the loop: our own loop on a
// desktop, the page in a browser. The desktop loop runs the frames with the
// pause between them, and returns the status of the end of the run.
#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/MainLoop.hpp"

namespace {

TEST(MainLoopTest, TheDesktopLoopPacesBetweenFramesAndEndsWithTheRunsStatus) {
  if (engine::sdl::mainLoopIsTheBrowsers()) GTEST_SKIP() << "the page calls the frames in a browser build";
  std::string order;
  int frames = 0;
  engine::sdl::MainLoop loop;
  loop.frame = [&] {
    order += 'F';
    return ++frames < 3;
  };
  loop.pace = [&] { order += 'p'; };
  loop.finish = [&] {
    order += 'E';
    return 5;
  };
  EXPECT_EQ(engine::sdl::runMainLoop(std::move(loop)), 5);
  EXPECT_EQ(order, "FpFpFE") << "no pause after the last frame";
}

TEST(MainLoopTest, ARunWithoutPaceOrFinishStillEnds) {
  if (engine::sdl::mainLoopIsTheBrowsers()) GTEST_SKIP() << "the page calls the frames in a browser build";
  int frames = 0;
  engine::sdl::MainLoop loop;
  loop.frame = [&] { return ++frames < 2; };
  EXPECT_EQ(engine::sdl::runMainLoop(std::move(loop)), 0);
  EXPECT_EQ(frames, 2);
}

}  // namespace
