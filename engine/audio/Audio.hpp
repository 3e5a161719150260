// The world's sound: clips by resource path, effects and music through the
// mixer, the volume groups, holding and ducking, and the output the app
// pulls after every frame (a device in the window, a WAV file headless).
//
// Clips are "<resource path>.ogg" in the content roots ("audio/fx/jump" is
// the build's <build>/content/audio/fx/jump.ogg), loaded on first use and
// kept for the world. A missing or broken file is one log line and silence.
// A music piece is decoded while it plays: its first frame decodes only a
// head (kMusicHeadSeconds), every later frame kMusicChunkSeconds more (of
// one piece at a time, the one playing first), well
// ahead of the deck, until it is whole; it then stays whole, so a piece
// heard again is not decoded again.
//
// Effects follow the game's clock: while the time scale is 0 (the pause
// screen) they stand still and the music is ducked. Ducking has reasons
// ("curtain", "interstitial", ...): the music stays ducked while any reason
// holds. Losing the window's focus holds everything.
//
// A piece that comes later (the browser build's music package, see
// engine/audio/MusicPackage.hpp) and is not there yet plays silence, with one
// info line, and starts once the package is reported.
//
// Nothing is loaded or mixed until an output is attached (`setOutputActive`):
// a headless run without --audio-out decodes nothing and costs nothing, but
// still keeps the cue log, so tests can see which sounds a run raised.
// Pitch variation has its own seeded random numbers, never the game's, so
// sounds cannot change how a replay plays.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.hpp"
#include "engine/core/World.hpp"

namespace engine {

struct EffectOptions {
  float volume = 1;
  float pitch = 1;
  // Each play picks a pitch in pitch * [1 - pitchJitter, 1 + pitchJitter].
  float pitchJitter = 0;
  float pan = 0;
  int maxVoices = 4;
};

class Audio : public WorldService {
 public:
  explicit Audio(World& world);
  ~Audio() override;

  // The current world's audio.
  static Audio& current();

  // --- effects and music -----------------------------------------------------
  void playEffect(std::string_view path, const EffectOptions& options = {});
  // Cross-fades to the piece at `path` ("" fades the music out); asking for
  // the piece already playing changes nothing.
  void playMusic(const std::string& path, float fadeSeconds = 1.0f);
  void stopMusic(float fadeSeconds = 1.0f) { playMusic("", fadeSeconds); }
  // The piece asked for last ("" for none), whether or not it could load.
  const std::string& musicPath() const { return musicPath_; }

  // --- volumes, holding, ducking -------------------------------------------------
  void setVolume(VolumeGroup group, float volume) { mixer_.setVolume(group, volume); }
  float volume(VolumeGroup group) const { return mixer_.volume(group); }
  void setMuted(VolumeGroup group, bool muted) { mixer_.setMuted(group, muted); }
  bool muted(VolumeGroup group) const { return mixer_.muted(group); }
  // The music (and a little the effects) drop while any reason is on.
  void duck(const std::string& reason, bool on);
  bool ducked() const { return !duckReasons_.empty(); }
  bool ducking(const std::string& reason) const { return duckReasons_.count(reason) > 0; }
  void setFocusLost(bool lost);
  bool focusLost() const { return focusLost_; }

  // --- output ------------------------------------------------------------------
  // Loading and mixing start once something listens; see above.
  void setOutputActive(bool active) { outputActive_ = active; }
  bool outputActive() const { return outputActive_; }
  // The frames that `seconds` of real time make (whole frames, the rest
  // carried to the next call): 735 for each 1/60 s.
  size_t framesFor(double seconds);
  // Renders the next `frames` frames into `out` (resized to 2 * frames).
  void render(std::vector<float>& out, size_t frames);

  // --- what was played ---------------------------------------------------------------
  struct Cue {
    int frame = 0;          // the world's frame count when it was asked for
    std::string_view path;  // a name the audio keeps while it lives
  };
  // Effects asked for, in order (the last kMaxCues). Kept with or without output.
  const std::vector<Cue>& cues() const { return cues_; }
  void clearCues() { cues_.clear(); }
  // Every change of the piece asked for ("" for none), with its frame.
  const std::vector<Cue>& musicChanges() const { return musicChanges_; }
  static constexpr size_t kMaxCues = 1 << 16;

  // A sound that may be asked for later: its name is kept now, so its first
  // cue in the middle of a level allocates nothing.
  void expectEffect(std::string_view path) { kept(path); }
  // The clip at `path`, loaded whole on first use; null (one log line) when
  // missing or broken. A music piece still decoding is handed back as it is.
  std::shared_ptr<const AudioClip> clip(std::string_view path);
  // The same, but a clip loaded now decodes only its head, and the rest over
  // the frames that follow.
  std::shared_ptr<const AudioClip> musicClip(std::string_view path);
  // Half a second is about 1 ms to decode natively, and some 10 ms in a
  // browser: a 48 s piece is whole within 96 frames, while playing one
  // frame's 1/60 s of it each, so the deck never catches up.
  static constexpr double kMusicHeadSeconds = 0.5;
  static constexpr double kMusicChunkSeconds = 0.5;
  // Whether the game has the sound at `path`: its file is in the content, or
  // it is one of the pieces the music package brings, there yet or not.
  bool hasSound(std::string_view path);
  // Puts a clip made by code under `path` (tests, tones).
  void addClip(const std::string& path, std::shared_ptr<const AudioClip> clip);

  Mixer& mixer() { return mixer_; }

 private:
  void followClock();
  // The kept copy of a name, for the cue logs: a sound asked for again
  // mid-game is logged without allocating.
  std::string_view kept(std::string_view name);
  std::shared_ptr<const AudioClip> load(std::string_view path, bool progressive);
  // A further chunk of one piece still decoding (the one playing first) that
  // did not start in this frame.
  void decodeAhead();
  // Whether `path` is listed as coming in the music package (the list is
  // read the first time a sound is not found).
  bool comesLater(std::string_view path);
  // What a report of the music package changes: a lost package's pieces are
  // given up without a line each, an arrived one's are looked for again.
  void takePackageReport();

  World& world_;
  Mixer mixer_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::set<std::string, std::less<>> failed_;
  std::set<std::string, std::less<>> later_;    // what the music package brings
  std::set<std::string, std::less<>> waiting_;  // asked for, and on its way
  bool laterRead_ = false;
  int packageReportsSeen_ = 0;
  struct Decoding {
    std::shared_ptr<const AudioClip> clip;
    bool fresh = true;  // opened since the last render: its head is this frame's share
  };
  std::vector<Decoding> decoding_;
  std::set<std::string, std::less<>> names_;  // what the cues' paths view
  std::set<std::string> duckReasons_;
  std::vector<Cue> cues_;
  std::vector<Cue> musicChanges_;
  std::string musicPath_;
  std::minstd_rand pitchRandom_{20260101u};
  double owedFrames_ = 0;
  bool outputActive_ = false;
  bool focusLost_ = false;
  bool clockStopped_ = false;
};

}  // namespace engine
