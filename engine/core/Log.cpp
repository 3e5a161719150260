#include "engine/core/Log.hpp"

#include <cstdio>
#include <map>

#include "engine/core/World.hpp"

namespace engine {

namespace {
struct LogState : WorldService {
  explicit LogState(World&) {}
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool echo = true;
  LogLevel echoLevel = LogLevel::Info;
};
LogState& state() { return World::current().service<LogState>(); }
}  // namespace

void Log::open(World& world) { world.service<LogState>(); }

void Log::write(LogLevel level, const std::string& line) {
  // Before the first world there is no log to hear the line but stderr.
  World* world = World::findCurrent();
  LogState* s = world ? world->findService<LogState>() : nullptr;
  if (!s || (s->echo && level >= s->echoLevel)) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
  }
  if (!s) return;
  // Copy: a sink may remove itself while it runs.
  auto sinks = s->sinks;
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
void Log::setEchoLevel(LogLevel lowest) { state().echoLevel = lowest; }

LogCapture::LogCapture() { follow(); }

LogCapture::~LogCapture() {
  // A sink id means something only in the world it was given in.
  World* world = World::findCurrent();
  if (world && world->id() == world_) Log::removeSink(id_);
}

void LogCapture::follow() {
  World& world = World::current();
  if (world.id() == world_) return;
  world_ = world.id();
  id_ = Log::addSink([this](LogLevel level, const std::string& text) { lines.push_back({level, text}); });
}

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
  int n = 0;
  for (const Line& l : lines)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
