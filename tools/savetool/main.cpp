#include <iostream>

#include "engine/core/Log.hpp"
#include "tools/savetool/SaveTool.hpp"

int main(int argc, char** argv) {
  engine::Log::setEchoToStderr(false);  // the tool reports on its own
  return runSaveTool(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
