// savetool: inspect and repair save files (see SaveTool.hpp). Installed, it
// goes by another name (grendivar-savetool), which its texts use.
#include <filesystem>
#include <iostream>

#include "app/version/Version.hpp"
#include "engine/core/Log.hpp"
#include "tools/savetool/SaveTool.hpp"

int main(int argc, char** argv) {
  engine::Log::setEchoToStderr(false);  // the tool reports on its own
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "savetool";
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << app::versionText(program);
    return 0;
  }
  return runSaveTool(args, std::cin, std::cout, std::cerr, program);
}
