// A fresh game for every test: a fresh world (EngineTest), the game's shared
// state and event buses back at their start-up values, no singletons, and an
// empty data folder of its own (GRENDIVAR_DATA_DIR) for the save file.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/support/EngineTest.hpp"

namespace spine_test {

// Resets every static of the game's spine (defined in SpineTestMain.cpp).
void resetGameStatics();

class SpineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    resetGameStatics();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("grendivar-test-") + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                       "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dataDir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    ::setenv("GRENDIVAR_DATA_DIR", dataDir_.c_str(), 1);
  }
  void TearDown() override {
    EngineTest::TearDown();
    resetGameStatics();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path savePath() const { return dataDir_ / "Grendivar-v2.save"; }

 private:
  std::filesystem::path dataDir_;
};

}  // namespace spine_test
