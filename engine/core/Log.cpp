#include "engine/core/Log.hpp"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool echo = true;
};
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

void Log::write(LogLevel level, const std::string& line) {
  LogState& s = state();
  if (s.echo) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
  }
  // Copy: a sink may remove itself while it runs.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(level, line);
}

int Log::addSink(Sink sink) {
  LogState& s = state();
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }
void Log::setEchoToStderr(bool on) { state().echo = on; }

void Log::reset() {
  state().sinks.clear();
  state().echo = true;
}

LogCapture::LogCapture() {
  id_ = Log::addSink([this](LogLevel level, const std::string& text) { lines.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
  int n = 0;
  for (const Line& l : lines)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
