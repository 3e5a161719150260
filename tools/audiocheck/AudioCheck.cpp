/*
 * Turns a stereo render into one loudness value per game frame and holds it against the cues and
 * presses logged for the same run. The text parsers supply frame numbers, envelope() supplies the
 * blocks, and check() puts both together, adding a line to the result for each verdict. World
 * frames count from 1 and blocks from 0, so frame N is block N-1 wherever the two meet. A wrong
 * sample format ends the check at once, because the later figures assume 44100 Hz stereo; other
 * failures are collected so that one run shows them together.
 */
#include "tools/audiocheck/AudioCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace audiocheck {

namespace {
// The floor of 1e-9 keeps silence finite: it reads as -180 dB instead of minus infinity.
float db(float v) { return 20.0f * std::log10(std::max(v, 1e-9f)); }

// The values travel as doubles, so a format must use floating-point conversions even for whole
// numbers, as in %.0f. Text beyond 255 characters is cut off.
std::string fmt(const char* f, double a, double b = 0, double c = 0) {
  char buf[256];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return buf;
}

// Averages the squares, not the RMS values; as blocks are equally long, this is the RMS of the
// samples themselves. The range is clipped to the render, and an empty one gives 0.
float rmsOver(const Envelope& e, int from, int to) {
  from = std::max(from, 0);
  to = std::min(to, static_cast<int>(e.rms.size()));
  if (to <= from) return 0;
  double sum = 0;
  for (int i = from; i < to; ++i) sum += static_cast<double>(e.rms[i]) * e.rms[i];
  return static_cast<float>(std::sqrt(sum / (to - from)));
}

// Takes a copy because it sorts. The index is rounded down: of 11 values, p = 0.98 gives 9.8 and
// picks index 9, the second largest.
float percentile(std::vector<float> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}
}  // namespace

std::vector<Cue> parseCues(const std::string& text, int& bad) {
  std::vector<Cue> cues;
  bad = 0;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream l(line);
    Cue c;
    // A negative frame counts as bad too. The path ends at the first white space, and whatever
    // follows it is ignored.
    if (l >> c.frame >> c.path && c.frame >= 0)
      cues.push_back(c);
    else
      ++bad;
  }
  return cues;
}

std::vector<int> replayPresses(const std::string& text, char key) {
  std::vector<int> frames;
  std::istringstream in(text);
  std::string line;
  const std::string press = std::string("k+") + key;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    int frame = 0;
    if (!(l >> frame)) continue;
    for (std::string token; l >> token;)
      if (token == press) {
        // A line "41 k+j" gives 42. The key counts once per line, however often the token is
        // repeated.
        frames.push_back(frame + 1);
        break;
      }
  }
  return frames;
}

Envelope envelope(const std::vector<float>& s) {
  Envelope e;
  // Samples are interleaved, so a block takes 1470 of them. An incomplete block at the end is
  // dropped: 3000 samples make 2 blocks and leave 60 out.
  const size_t blocks = s.size() / (2 * kBlock);
  e.rms.resize(blocks);
  e.peak.resize(blocks);
  for (size_t b = 0; b < blocks; ++b) {
    double sum = 0;
    float peak = 0;
    for (size_t i = b * 2 * kBlock; i < (b + 1) * 2 * kBlock; ++i) {
      sum += static_cast<double>(s[i]) * s[i];
      peak = std::max(peak, std::fabs(s[i]));
    }
    e.rms[b] = static_cast<float>(std::sqrt(sum / (2 * kBlock)));
    e.peak[b] = peak;
  }
  return e;
}

float onsetRatio(const Envelope& e, int block, int span) {
  const float before = rmsOver(e, block - span, block);
  const float after = rmsOver(e, block, block + span);
  // The lower bound avoids dividing by zero after silence, or at the first block, which has
  // nothing before it.
  return after / std::max(before, 1e-5f);
}

float eventOnset(const Envelope& e, int frame) {
  float best = 0;
  // For frame 10 this tries blocks 8 and 9, the latter being its own. For frame 1 it starts at
  // block -1, which rmsOver clips.
  for (int b = frame - 2; b <= frame - 1; ++b) best = std::max(best, onsetRatio(e, b));
  return best;
}

bool isolated(const std::vector<Cue>& cues, int frame, int before, int after,
              const std::vector<std::string>& background) {
  int own = 0;
  for (const Cue& c : cues) {
    // Background cues are skipped before counting, so a frame holding nothing else has no sound of
    // its own and is not isolated.
    if (std::find(background.begin(), background.end(), c.path) != background.end()) continue;
    if (c.frame == frame) ++own;
    else if (c.frame >= frame - before && c.frame <= frame + after) return false;
  }
  // Two cues in the same frame fail here, as their onsets could not be told apart.
  return own == 1;
}

Result check(const std::vector<float>& stereo, int rate, int channels, const std::vector<Cue>& cues,
             const Settings& s) {
  Result r;
  auto say = [&r](bool ok, const std::string& what) {
    r.lines.push_back((ok ? "ok   " : "FAIL ") + what);
    if (!ok) r.ok = false;
  };
  say(rate == 44100 && channels == 2, fmt("format: %.0f Hz, %.0f channels (44100 Hz stereo wanted)", rate, channels));
  if (!r.ok) return r;
  const Envelope e = envelope(stereo);
  const long long frames = static_cast<long long>(stereo.size() / 2);
  if (s.expectedFrames >= 0) {
    const long long want = static_cast<long long>(s.expectedFrames) * kBlock;
    // One block of difference is allowed either way: for 600 game frames, 440265 to 441735 sample
    // frames pass.
    say(std::llabs(frames - want) <= kBlock,
        fmt("length: %.3f s for %.0f game frames (%.3f s)", frames / 44100.0, s.expectedFrames, want / 44100.0));
  }
  float peak = 0;
  long long atTop = 0;
  double sum = 0;
  for (float v : stereo) {
    peak = std::max(peak, std::fabs(v));
    if (std::fabs(v) >= 0.999f) ++atTop;
    sum += static_cast<double>(v) * v;
  }
  const float rms = stereo.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(stereo.size())));
  say(atTop == 0, fmt("clipping: peak %.2f dBFS, %.0f samples at full scale", db(peak), static_cast<double>(atTop)));
  say(db(rms) > s.silentBelowDb, fmt("not silent: %.1f dBFS RMS (more than %.0f wanted)", db(rms), s.silentBelowDb));

  // The floor the music keeps between the effects, from 2 s in (the
  // music fades in) to the last judged moment.
  const int last = s.lastFrame > 0 ? std::min<int>(s.lastFrame, static_cast<int>(e.rms.size()))
                                   : static_cast<int>(e.rms.size());
  // Block 120 is 2 s in at 60 blocks a second. If the judged part ends sooner, the list is empty
  // and both percentiles are 0, which db() turns into -180.
  std::vector<float> played(e.rms.begin() + std::min(120, last), e.rms.begin() + last);
  // The 10th and 98th percentiles stand for quiet and loud, so a few odd blocks decide neither.
  const float bed = percentile(played, 0.1);
  const float loud = percentile(played, 0.98);
  say(db(bed) >= s.bedAtLeastDb, fmt("music bed: %.1f dBFS (at least %.0f wanted)", db(bed), s.bedAtLeastDb));
  say(db(loud) - db(bed) >= s.effectsOverBedDb,
      fmt("effects over the music: %.1f dB (at least %.0f wanted)", db(loud) - db(bed), s.effectsOverBedDb));

  // Judges the isolated frames among those given and names the ones with too weak an onset. The
  // crowded ones show up only in the total.
  auto judge = [&](const std::string& what, const std::vector<int>& at) {
    int judged = 0, passed = 0;
    std::string worst;
    for (int f : at) {
      if (!isolated(cues, f, s.quietBefore, s.quietAfter, s.background)) continue;
      ++judged;
      const float onset = eventOnset(e, f);
      if (onset >= s.onsetNeeded)
        ++passed;
      else
        worst += (worst.empty() ? "; not at" : ",") + (" frame " + std::to_string(f)) + fmt(" (x%.2f)", onset);
    }
    // Subtracting 1e-6 keeps a rounding error from asking for one more: 0.8 of 5 needs 4, not 5.
    // With no isolated event the check fails, since nothing was shown.
    const bool enough = judged > 0 && passed >= static_cast<int>(std::ceil(s.shareNeeded * judged - 1e-6));
    say(enough, what + ": " + std::to_string(passed) + " of " + std::to_string(judged) +
                                            " standing alone start where they happened (of " +
                                            std::to_string(at.size()) + " in all)" + worst);
  };
  for (const std::string& kind : s.cueKinds) {
    std::vector<int> at;
    for (const Cue& c : cues)
      if (c.path == kind) at.push_back(c.frame);
    judge(kind, at);
  }
  if (!s.presses.empty()) {
    // Every press of the replay raised its sound within a few frames.
    int raised = 0;
    std::vector<int> at;
    // A press at 42 accepts the first listed cue from 42 to 45. The onset is then judged at the
    // cue's frame, so this short delay does not count against it.
    for (int p : s.presses) {
      auto hit = std::find_if(cues.begin(), cues.end(),
                              [&](const Cue& c) { return c.path == s.pressCue && c.frame >= p && c.frame <= p + 3; });
      if (hit != cues.end()) {
        ++raised;
        at.push_back(hit->frame);
      }
    }
    say(raised == static_cast<int>(s.presses.size()),
        "replay presses: " + std::to_string(raised) + " of " + std::to_string(s.presses.size()) + " raised " +
            s.pressCue);
    judge(s.pressCue + " (replay presses)", at);
  }
  return r;
}

}  // namespace audiocheck
