#include "engine/core/Log.hpp"

#include <cstdio>

#include "engine/core/CallbackList.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {
struct LogState : WorldService {
  explicit LogState(World&) {}
  CallbackList<LogLevel, const std::string&> sinks;
  bool echo = true;
  LogLevel echoLevel = LogLevel::Info;
};
LogState& state() { return World::current().service<LogState>(); }
}  // namespace

void Log::open(World& world) { world.service<LogState>(); }

std::string& Log::keptLine() {
  // Only ever text being put together; it holds no state between lines.
  // Lines are written on the main thread (a thread that logs would need one
  // of its own).
  static std::string line;
  return line;
}

void Log::write(LogLevel level, const std::string& line) {
  // Before the first world there is no log to hear the line but stderr.
  World* world = World::findCurrent();
  LogState* s = world ? world->findService<LogState>() : nullptr;
  if (!s || (s->echo && level >= s->echoLevel)) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
  }
  if (!s) return;
  // A sink may remove itself (or another) while it runs.
  s->sinks.callAll(level, line);
}

int Log::addSink(Sink sink) { return state().sinks.add(0, std::move(sink)); }

void Log::removeSink(int id) { state().sinks.remove(id); }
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
