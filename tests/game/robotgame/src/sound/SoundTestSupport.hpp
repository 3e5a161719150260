// What the sound tests read: the cue log of the world's audio, by path.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"

namespace sound_test {

inline std::vector<int> framesOf(const std::string& path) {
  std::vector<int> frames;
  for (const engine::Audio::Cue& c : engine::Audio::current().cues())
    if (c.path == path) frames.push_back(c.frame);
  return frames;
}

inline int count(const std::string& path) { return static_cast<int>(framesOf(path).size()); }

inline std::vector<std::string> paths() {
  std::vector<std::string> p;
  for (const engine::Audio::Cue& c : engine::Audio::current().cues()) p.emplace_back(c.path);
  return p;
}

}  // namespace sound_test
