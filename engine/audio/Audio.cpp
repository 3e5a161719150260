/*
 * Turns requests for effects and music into playback on a mixer, loading each path once and
 * remembering the outcome. load() sorts paths into clips_, failed_ and waiting_, the last being
 * pieces the music package has yet to bring. playEffect() and playMusic() record their cue even
 * with no active output. render() is where delayed work happens: it follows the game clock, takes
 * in package reports, decodes music further and starts music that could not start when asked for.
 */
#include "engine/audio/Audio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/MusicPackage.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

namespace {
constexpr const char* kPausedReason = "paused";
}

Audio::Audio(World& world) : world_(world) {
  // Room for the cues of a long level, so logging them never allocates.
  cues_.reserve(4096);
}

Audio::~Audio() = default;

Audio& Audio::current() { return World::current().service<Audio>(); }

// Returns a view into names_, which lets the cue lists store names without copying. Entries must
// therefore stay in place for as long as the cues are kept.
std::string_view Audio::kept(std::string_view name) {
  auto it = names_.find(name);
  if (it == names_.end()) it = names_.emplace(name).first;
  return *it;
}

std::shared_ptr<const AudioClip> Audio::clip(std::string_view view) { return load(view, false); }

std::shared_ptr<const AudioClip> Audio::musicClip(std::string_view view) { return load(view, true); }

std::shared_ptr<const AudioClip> Audio::load(std::string_view view, bool progressive) {
  if (auto it = clips_.find(view); it != clips_.end()) return it->second;
  // Failed paths are remembered, so a bad sound costs one warning and not a file search on each
  // request.
  if (view.empty() || failed_.find(view) != failed_.end() || waiting_.find(view) != waiting_.end()) return nullptr;
  const std::string path(view);
  const std::string file = Resources::findFile(path + ".ogg");
  // Waiting applies to paths named in the package list alone; other absent files fall through and
  // are reported as missing.
  if (file.empty() && MusicPackage::state() != MusicPackage::State::Arrived && comesLater(path)) {
    if (MusicPackage::state() == MusicPackage::State::Lost) {
      failed_.insert(path);  // the package's own line said why
    } else {
      waiting_.insert(path);
      Log::info("Audio: the sound '" + path + "' is not here yet; it plays once the music package arrives");
    }
    return nullptr;
  }
  std::string bytes, error;
  auto made = std::make_shared<AudioClip>();
  made->path = path;
  if (file.empty()) {
    error = "missing";
  } else if (!Resources::readFile(file, bytes)) {
    error = "cannot be read";
  } else if (progressive) {
    // Decodes just the head, so music can start quickly; decodeAhead() supplies the rest.
    openOggVorbis(std::move(bytes), *made, static_cast<size_t>(kMusicHeadSeconds * kAudioRate), error);
  } else if (!decodeOggVorbis(bytes, *made, error)) {
    // error says why
  }
  if (!error.empty()) {
    failed_.insert(path);
    Log::warning("Audio: the sound '" + path + "' is not played: " + error);
    return nullptr;
  }
  // clips_ and decoding_ share one object, so whoever holds the clip sees it grow.
  clips_[path] = made;
  if (!made->whole()) decoding_.push_back({made, true});
  return made;
}

void Audio::decodeAhead() {
  // One chunk a frame in all, the piece playing first, and none in a frame
  // that decoded a head: a scene that changes its piece at once does not
  // pay for two.
  Decoding* next = nullptr;
  bool headDecoded = false;
  for (Decoding& d : decoding_) {
    if (d.fresh) {
      d.fresh = false;
      // The entry is fresh for one pass, and its head already counts as that frame's decoding.
      headDecoded = true;
    } else if (!d.clip->whole() && (!next || d.clip.get() == mixer_.music())) {
      next = &d;
    }
  }
  if (next && !headDecoded) next->clip->decodeTo(next->clip->frames() + static_cast<size_t>(kMusicChunkSeconds * kAudioRate));
  decoding_.erase(std::remove_if(decoding_.begin(), decoding_.end(), [](const Decoding& d) { return d.clip->whole(); }),
                  decoding_.end());
}

bool Audio::comesLater(std::string_view path) {
  if (!laterRead_) {
    // Set before reading, so an absent list is not searched for again.
    laterRead_ = true;
    std::string text;
    const std::string list = Resources::findFile(MusicPackage::kListFile);
    if (!list.empty() && Resources::readFile(list, text)) {
      size_t at = 0;
      while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        // Takes one path per line, skipping blanks and lines starting with #. Trailing spaces and
        // carriage returns are cut, since they would spoil the exact match.
        std::string line = text.substr(at, end - at);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') later_.insert(std::move(line));
        at = end + 1;
      }
    }
  }
  return later_.find(path) != later_.end();
}

// Answers without loading or decoding, and says yes to a sound still on its way.
bool Audio::hasSound(std::string_view path) {
  if (path.empty()) return false;
  if (clips_.find(path) != clips_.end()) return true;
  return !Resources::findFile(std::string(path) + ".ogg").empty() || comesLater(path);
}

void Audio::takePackageReport() {
  packageReportsSeen_ = MusicPackage::reports();
  // Must come before the clear below: once the package is lost, these paths become failures and
  // are not waited for again.
  if (MusicPackage::state() == MusicPackage::State::Lost) failed_.insert(waiting_.begin(), waiting_.end());
  // Arrived: the pieces are looked for again when next asked for; the one
  // the scene plays is asked for again below, in this frame.
  waiting_.clear();
}

void Audio::addClip(const std::string& path, std::shared_ptr<const AudioClip> c) {
  failed_.erase(path);
  clips_[path] = std::move(c);
}

void Audio::playEffect(std::string_view path, const EffectOptions& o) {
  // Dropping the older half at once keeps this costly shift rare.
  if (cues_.size() >= kMaxCues) cues_.erase(cues_.begin(), cues_.begin() + kMaxCues / 2);
  cues_.push_back({world_.time().frameCount, kept(path)});
  if (!outputActive_) return;
  auto c = clip(path);
  if (!c) return;
  VoiceParams p;
  p.volume = o.volume;
  p.pan = o.pan;
  p.maxVoices = o.maxVoices;
  p.pitch = o.pitch;
  if (o.pitchJitter > 0) {
    const float u = static_cast<float>(pitchRandom_() - pitchRandom_.min()) /
                    static_cast<float>(pitchRandom_.max() - pitchRandom_.min());
    // u runs from 0 to 1, so a jitter of 0.1 scales pitch by 0.9 to 1.1; u = 0.75 gives 1.05.
    p.pitch *= 1 + o.pitchJitter * (2 * u - 1);
  }
  mixer_.play(std::move(c), p);
}

void Audio::playMusic(const std::string& path, float fadeSeconds) {
  // Asking for the current piece again does not restart it.
  if (path == musicPath_) return;
  musicPath_ = path;
  if (musicChanges_.size() >= kMaxCues) musicChanges_.erase(musicChanges_.begin(), musicChanges_.begin() + kMaxCues / 2);
  musicChanges_.push_back({world_.time().frameCount, kept(path)});
  if (!outputActive_) return;
  mixer_.playMusic(path.empty() ? nullptr : musicClip(path), fadeSeconds);
}

// Reasons form a set: the same one given twice counts once, and ducking ends when the last is
// withdrawn.
void Audio::duck(const std::string& reason, bool on) {
  if (on)
    duckReasons_.insert(reason);
  else
    duckReasons_.erase(reason);
  mixer_.setDucked(!duckReasons_.empty());
}

void Audio::setFocusLost(bool lost) {
  focusLost_ = lost;
  mixer_.setAllHeld(lost);
}

void Audio::followClock() {
  const bool stopped = world_.time().timeScale == 0;
  // Acts on changes alone. While the clock stands still, effects are held and music is ducked.
  if (stopped == clockStopped_) return;
  clockStopped_ = stopped;
  mixer_.setEffectsHeld(stopped);
  duck(kPausedReason, stopped);
}

size_t Audio::framesFor(double seconds) {
  if (!(seconds > 0)) return 0;
  // Fractions carry over so sound keeps pace with time: 800.4 owed frames return 800 and leave 0.4
  // for the next call.
  owedFrames_ += seconds * kAudioRate;
  const double whole = std::floor(owedFrames_ + 1e-6);
  owedFrames_ = std::max(0.0, owedFrames_ - whole);
  return static_cast<size_t>(whole);
}

void Audio::render(std::vector<float>& out, size_t frames) {
  followClock();
  // Must precede the music start below; while a path is still in waiting_, load() returns null for
  // it.
  if (MusicPackage::reports() != packageReportsSeen_) takePackageReport();
  decodeAhead();
  // Music asked for before anything listened starts with the first output,
  // and a piece that was on its way with the first output after it came.
  if (outputActive_ && !musicPath_.empty() && !mixer_.music()) mixer_.playMusic(musicClip(musicPath_), 0.5f);
  out.resize(frames * kAudioChannels);
  mixer_.render(out.data(), frames);
}

}  // namespace engine
