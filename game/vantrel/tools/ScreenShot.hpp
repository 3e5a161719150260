// Developer screenshots for the store pages, written as PNG files into
// "<application data folder>/Resources/screenshot/" (the folder must exist;
// a missing or read-only folder is logged and nothing is written).
//
//   ScreenShotRect         what `camera` alone sees (no overlay UI), at the
//                          rectangle's size: "<fileName>-<w>x<h>-<seconds>.png"
//   ScreenShotFullScreen   the whole screen with its UI, one frame later,
//                          named by the local date and time, with a tag for
//                          the store's display sizes ("6x5-", "5x5-", "12x9-")
#pragma once

#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class ScreenShot : public engine::Behaviour {
  GRENDIVAR_COMPONENT(ScreenShot)

 public:
  engine::Ref<engine::Camera> camera;
  engine::Rect rect{0, 0, 100, 100};  // the image size, and the origin of the read
  std::string fileName = "Screenshot";

  void ScreenShotRect();
  static void CaptureByRectWithoutUI(engine::Camera& camera, engine::Rect rect, const std::string& fileName);
  void ScreenShotFullScreen();
  static void _ScreenShotFullScreenWithUI(int w, int h);

  // The folder the files go to, with its trailing slash.
  static std::string folder();
  // The local date and time in the culture's default text, with every "/",
  // ":" and space turned into "-" ("9-26-2023-3-04-05-PM").
  static std::string timeStampText();

  static void declare(engine::TypeBuilder<ScreenShot>& t);

 private:
  engine::Routine _ScreenShotFullScreen();
};
