// audiocheck: judges a run's sound render (see AudioCheck.hpp).
//
//   audiocheck RUN.wav --cues RUN.cues [--frames N] [--replay FILE --press j --press-cue audio/fx/jump]
//              [--cue audio/fx/gold ...] [--until-cue audio/jingle/complete] [--background PATH ...]
//
// Prints one line per check and exits 0 when all pass, 1 when one fails, 2
// for bad arguments or unreadable files.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/WavFile.hpp"
#include "tools/audiocheck/AudioCheck.hpp"

namespace {
// Returns false only when the file cannot be opened, leaving out as it was; an empty file gives an
// empty text.
bool readText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}
int usage() {
  std::fprintf(stderr,
               "usage: audiocheck RUN.wav --cues RUN.cues [--frames N] [--replay FILE --press KEY --press-cue PATH]\n"
               "                  [--cue PATH ...] [--until-cue PATH] [--background PATH ...]\n");
  return 2;
}
}  // namespace

// Reads the arguments, then the files, and hands the samples, cues and settings to check().
// Whatever prevents judging exits with 2 before that, so 1 is left to mean that a check failed.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string wavPath, cuesPath, replayPath, untilCue;
  char press = 0;
  audiocheck::Settings s;
  // An option takes its value by advancing i, so the value is not read again as the WAV path. An
  // option without its value falls through to usage(), as do an unknown one and a second path.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool more = i + 1 < args.size();
    if (a == "--cues" && more) cuesPath = args[++i];
    else if (a == "--frames" && more) s.expectedFrames = std::atoi(args[++i].c_str());
    else if (a == "--replay" && more) replayPath = args[++i];
    else if (a == "--press" && more && args[i + 1].size() == 1) press = args[++i][0];
    else if (a == "--press-cue" && more) s.pressCue = args[++i];
    else if (a == "--cue" && more) s.cueKinds.push_back(args[++i]);
    else if (a == "--until-cue" && more) untilCue = args[++i];
    else if (a == "--background" && more) s.background.push_back(args[++i]);
    else if (a[0] != '-' && wavPath.empty()) wavPath = a;
    else return usage();
  }
  // A replay is of use only with both the key to look for and the cue it must raise.
  if (wavPath.empty() || cuesPath.empty() || (!replayPath.empty() && (!press || s.pressCue.empty()))) return usage();

  engine::WavData wav;
  std::string error, cuesText, replayText;
  if (!engine::readWav(wavPath, wav, error)) {
    std::fprintf(stderr, "audiocheck: %s\n", error.c_str());
    return 2;
  }
  if (!readText(cuesPath, cuesText)) {
    std::fprintf(stderr, "audiocheck: cannot read %s\n", cuesPath.c_str());
    return 2;
  }
  int bad = 0;
  std::vector<audiocheck::Cue> cues = audiocheck::parseCues(cuesText, bad);
  // Malformed cue lines are only reported; the remaining cues are still judged and the exit code
  // does not change.
  if (bad) std::fprintf(stderr, "audiocheck: %d lines of %s are not \"FRAME PATH\"\n", bad, cuesPath.c_str());
  if (!replayPath.empty()) {
    if (!readText(replayPath, replayText)) {
      std::fprintf(stderr, "audiocheck: cannot read %s\n", replayPath.c_str());
      return 2;
    }
    // Must come before check(), which leaves out the press checks when this list is empty.
    s.presses = audiocheck::replayPresses(replayText, press);
  }
  // The last listed match wins. If the cue never occurs, lastFrame stays -1 and the floor is
  // measured to the end of the render.
  if (!untilCue.empty())
    for (const audiocheck::Cue& c : cues)
      if (c.path == untilCue) s.lastFrame = c.frame;

  audiocheck::Result r = audiocheck::check(wav.samples, wav.rate, wav.channels, cues, s);
  for (const std::string& line : r.lines) std::printf("audiocheck: %s\n", line.c_str());
  return r.ok ? 0 : 1;
}
