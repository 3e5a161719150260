// Who calls the window's frames. On a desktop the loop is ours: a frame, then
// the pause until the next one. In a browser the page's animation frames call
// them (a loop of our own would freeze the page), and the program's main
// function has long returned when the last frame comes.
#pragma once

#include <functional>

namespace engine::sdl {

struct MainLoop {
  // One frame; false when it was the last.
  std::function<bool()> frame;
  // The time between two frames (the desktop loop's sleep); never called in
  // a browser, whose animation frames keep the pace.
  std::function<void()> pace;
  // After the last frame, with everything still alive; returns the exit status.
  std::function<int()> finish;
};

// Desktop: runs the frames, then returns finish()'s status. Browser: hands
// the frames to the page and does not return; after the last frame, finish()'s
// status ends the program.
int runMainLoop(MainLoop loop);

// Whether runMainLoop hands the frames to a browser page.
bool mainLoopIsTheBrowsers();

}  // namespace engine::sdl
