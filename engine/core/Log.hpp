// The engine log: one line per event, UTF-8, to stderr and to any sink a test
// adds. The game's own lines are quoted exactly by the code that writes them.
//
// The sinks and the stderr switch belong to the current world (a fresh world
// has no sinks and echoes to stderr). A line written before any world exists
// goes to stderr only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Text.hpp"

namespace engine {

class World;

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void info(const std::string& line) { write(LogLevel::Info, line); }
  static void warning(const std::string& line) { write(LogLevel::Warning, line); }
  static void error(const std::string& line) { write(LogLevel::Error, line); }
  static void write(LogLevel level, const std::string& line);

  // Builds the line from pieces: Log::info(str("a", 1, "b")) == Log::infof("a", 1, "b").
  // The pieces go into a line kept for the purpose, so a line written in
  // the middle of a game allocates nothing once one as long has been written.
  template <typename... Args>
  static void infof(const Args&... args) { writef(LogLevel::Info, args...); }
  template <typename... Args>
  static void warningf(const Args&... args) { writef(LogLevel::Warning, args...); }
  template <typename... Args>
  static void errorf(const Args&... args) { writef(LogLevel::Error, args...); }
  template <typename... Args>
  static void writef(LogLevel level, const Args&... args) {
    std::string own;
    std::string& line = linesBeingBuilt_ == 0 ? keptLine() : own;  // a sink may write a line itself
    ++linesBeingBuilt_;
    line.clear();
    (detail::appendPiece(line, args), ...);
    write(level, line);
    --linesBeingBuilt_;
  }

  // Sinks receive every line of the current world; the id returned removes
  // the sink again.
  static int addSink(Sink sink);
  static void removeSink(int id);
  // Silences stderr (tests that expect many lines keep the output readable).
  static void setEchoToStderr(bool on);
  // Only lines of `lowest` and above reach stderr (--log-level, -q); every
  // line still reaches the sinks.
  static void setEchoLevel(LogLevel lowest);

  // Makes the log of a new world. The world does this before it makes
  // anything else, so its log is the last of its services to go.
  static void open(World& world);

 private:
  static std::string& keptLine();
  static inline int linesBeingBuilt_ = 0;
};

// Collects the current world's log lines while it lives; tests read `lines`.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Listens to the current world from now on (a test that makes a fresh
  // world halfway keeps the lines it has and hears the new world's).
  void follow();

  bool contains(const std::string& fragment) const;
  int count(const std::string& fragment) const;
  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;

 private:
  int id_ = 0;
  uint64_t world_ = 0;  // the World::id() the sink was added to
};

}  // namespace engine
