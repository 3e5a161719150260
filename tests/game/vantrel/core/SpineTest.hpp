// The spine's test fixture: a fresh game for every test (GameTest) and the
// path its save file takes.
#pragma once

#include <filesystem>

#include "tests/support/GameTest.hpp"

namespace spine_test {

class SpineTest : public testing_support::GameTest {
 protected:
  std::filesystem::path savePath() const { return dataDir() / "Grendivar-v2.save"; }
};

}  // namespace spine_test
