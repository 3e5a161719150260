// A fresh world for every test: fixed frame time, seeded random numbers, a
// default screen, the test content folder, and a log capture.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::reset();
    engine::Random::InitState(12345);
    engine::Screen::reset();
    log_ = std::make_unique<engine::LogCapture>();
  }
  void TearDown() override {
    engine::World::reset();
    log_.reset();
  }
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
