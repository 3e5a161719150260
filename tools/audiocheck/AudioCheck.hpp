// Checks a run's sound render against the run itself: the WAV of
// `grendivar --audio-out`, the cue log of `--audio-cues` and the replay that
// was played. It tells whether the render is as long as the run, is not
// silent, never clips, keeps the music under the effects, and starts the
// sounds of chosen events (the replay's jump presses, cues such as gold or a
// jingle) where they happened.
//
// Timing: the sound of the world's frame N (1 is the first) is the N-th
// block of 735 frames. An event is judged only where no other sound starts
// in its own frame, the `quietBefore` frames before it or the `quietAfter`
// frames after it, so another sound can neither fake its onset nor bury it;
// there its onset (loudness of the next frames over the ones before) must be
// clear. Quiet sounds that repeat all the time (a boomerang's whirr) can be
// named as background: they do not count as starts.
#pragma once

#include <string>
#include <vector>

namespace audiocheck {

constexpr int kBlock = 735;  // 44100 / 60

struct Cue {
  int frame = 0;
  std::string path;
};

// "FRAME PATH" lines; bad lines are skipped and counted in `bad`.
std::vector<Cue> parseCues(const std::string& text, int& bad);
// The frames at which the replay presses `key` ("k+j" lines), as the world
// counts them (the press is seen in the frame after the line's).
std::vector<int> replayPresses(const std::string& replayText, char key);

// Loudness of every 735-frame block (both channels together).
struct Envelope {
  std::vector<float> rms;
  std::vector<float> peak;
};
Envelope envelope(const std::vector<float>& stereo);

// The loudness of blocks [at, at+span) over [at-span, at) (the block of
// world frame N is N-1).
float onsetRatio(const Envelope& e, int block, int span = 3);
// The strongest onset of a sound asked for in world frame `frame`: measured
// from the start of its block and of the block before (the sound starts on
// its block's first sample; the earlier start absorbs a soft attack).
float eventOnset(const Envelope& e, int frame);

// Whether `frame` holds exactly one cue and none starts `before` frames
// before it or `after` frames after it.
bool isolated(const std::vector<Cue>& cues, int frame, int before, int after,
              const std::vector<std::string>& background = {});

struct Settings {
  int expectedFrames = -1;      // the run's frames; -1 skips the length check
  float onsetNeeded = 1.6f;     // an isolated event raises the loudness by at least 4 dB
  float shareNeeded = 0.8f;     // of the isolated events of a kind (a coin still ringing
                                // from the last one may hide a few)
  int quietBefore = 4;          // frames without another sound's start before an event judged
  int quietAfter = 2;           // ... and after it (the onset's window)
  float silentBelowDb = -40;    // the whole render
  float bedAtLeastDb = -45;     // the quiet floor (music) before the last event
  float effectsOverBedDb = 6;   // loud moments over that floor
  std::vector<std::string> cueKinds;  // cue paths to judge ("audio/fx/gold")
  std::vector<std::string> background;  // cue paths that do not disturb an event
  std::vector<int> presses;           // replay frames to judge (jumps)
  std::string pressCue;               // the cue a press must raise ("audio/fx/jump")
  int lastFrame = -1;                 // the floor is measured before this frame (-1: the end)
};

struct Result {
  bool ok = true;
  std::vector<std::string> lines;  // one per check, "ok ..." or "FAIL ..."
};

Result check(const std::vector<float>& stereo, int rate, int channels, const std::vector<Cue>& cues,
             const Settings& settings);

}  // namespace audiocheck
