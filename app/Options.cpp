#include "app/Options.hpp"

#include <cstdlib>

namespace app {

namespace {
bool parseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0';
}
}  // namespace

std::string usage() {
  return "Usage: grendivar [options]\n"
         "\n"
         "  --help               show this text and exit\n"
         "  --headless           run without a window (for tests, screenshots and scripted play)\n"
         "  --frames N           run N frames, then exit\n"
         "  --screenshot FILE    write the last frame as a PNG\n"
         "  --scene NAME         start in scene NAME instead of the first scene\n"
         "  --content DIR        read the game's content from DIR\n"
         "  --seed N             seed of the shared random generator\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      if (!parseInt(v, n) || n < 0 || n > 100000000) {
        r.error = "--frames needs a whole number of frames, not '" + v + "'";
        return r;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
    } else if (a == "--content") {
      if (!value(o.contentDir)) return r;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      if (!parseInt(v, n) || n < 0) {
        r.error = "--seed needs a whole number, not '" + v + "'";
        return r;
      }
      o.seed = static_cast<unsigned long long>(n);
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  return r;
}

}  // namespace app
