// The browser build's music comes in a package of its own, which the page
// fetches once the game has started, so a player on a slow line sees the
// title without waiting for 4.5 MB of loops (docs/WEB.md, "Sound"). The
// first package lists the pieces that come that way (kListFile, one resource
// path a line); the audio takes a listed piece that is not there yet for one
// on its way, not for a missing one: it plays silence and starts the piece
// once the package is reported.
//
// The page reports once what became of the package, between two frames,
// through the exported grendivar_music_package(status). The report is
// process-wide (the package is the page's, not a world's); the audio notices
// it by comparing `reports()` once a frame, so nothing looks at the files
// while the music is on its way. A desktop build ships no list: every piece
// is there from the start and none of this is ever asked.
#pragma once

namespace engine {

class MusicPackage {
 public:
  enum class State { Coming, Arrived, Lost };

  // The resource that lists the pieces the package brings.
  static constexpr const char* kListFile = "audio/music-package.txt";

  static State state();
  // How many reports there have been.
  static int reports();
  // What the page saw: 200 the package came and was unpacked; another HTTP
  // status, 0 for no answer at all, -1 for a package that came but could not
  // be unpacked, are a lost package. One log line either way.
  static void report(int status);
  // Back to a package on its way, no reports (tests).
  static void reset();
};

}  // namespace engine
