// A fresh world for every test: fixed frame time, seeded random numbers, a
// default screen, the test content folder, and a log capture.
//
// A world keeps everything a run configures (content roots, the log's sinks,
// data folders), so every fresh world is configured again: first as the test
// binary's main says (testWorldSettings), then by the fixture's own
// configureWorld().
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"

namespace testing_support {

// What every fresh world of a test binary is given; its main fills this in.
struct TestWorldSettings {
  std::vector<std::string> contentRoots;
};
inline TestWorldSettings& testWorldSettings() {
  static TestWorldSettings settings;
  return settings;
}

// A fresh world as every test starts with it: the binary's content roots, a
// quiet log, the shared random numbers seeded with 12345.
inline engine::World& freshTestWorld() {
  engine::World::reset();
  engine::Log::setEchoToStderr(false);
  engine::Resources::setRoots(testWorldSettings().contentRoots);
  engine::Random::InitState(12345);
  return engine::World::current();
}

// A path in the temporary folder that is this test's alone: the process id
// and the test's name, since ctest runs each test as a process of its own
// and the browser build's processes all have the same id.
inline std::filesystem::path scratchPath(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + "-" + std::to_string(::getpid());
  if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return std::filesystem::temp_directory_path() / name;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { freshWorld(); }
  void TearDown() override {
    // Whatever runs next (a plain TEST too) finds a configured fresh world.
    freshTestWorld();
    log_.reset();
  }
  // A fresh world made like the one the test started with; the log capture
  // keeps its lines and hears the new world from now on.
  void freshWorld() {
    freshTestWorld();
    if (log_)
      log_->follow();
    else
      log_ = std::make_unique<engine::LogCapture>();
    configureWorld();
  }
  // The fixture's own settings, given to every fresh world it makes.
  virtual void configureWorld() {}

  engine::World& world() { return engine::World::current(); }
  // Runs `frames` frames of `dt` seconds each.
  void step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) world().step(dt);
  }
  engine::LogCapture& log() { return *log_; }

 private:
  std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace testing_support
