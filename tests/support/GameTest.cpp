#include "tests/support/GameTest.hpp"

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "engine/ads/OfflineSettings.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/NetworkInterfaces.hpp"
#include "engine/platform/TcpConnect.hpp"
#include "engine/ui/TextLayout.hpp"
#include "game/robotgame/statics/GameStatics.hpp"

namespace testing_support {

void resetAllStatics() {
  GameStatics::reset();
  engine::PhysicsLayers::resetCollisionMatrix();
  engine::Application::reset();
  engine::NetworkInterfaces::reset();
  engine::TcpConnect::reset();
  engine::ads::OfflineSettings::clearOverrides();
  engine::TextLayout::reset();
}

void GameTest::SetUp() {
  EngineTest::SetUp();
  resetAllStatics();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("grendivar-test-") + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                     info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  dataDir_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  ::setenv("GRENDIVAR_DATA_DIR", dataDir_.c_str(), 1);
}

void GameTest::TearDown() {
  EngineTest::TearDown();
  resetAllStatics();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

}  // namespace testing_support
