// The player's screenshots: F12 in a window, and --screenshot with a bare
// file name or none. They go to "<pictures>/Grendivar/" (the XDG pictures
// folder), else to "<data folder>/screenshots/", under the local date and
// time, so that a folder of them sorts by date:
// "grendivar-2026-12-25_15-04-05.png", then "..._15-04-05_2.png" for a
// second one within the same second.
#pragma once

#include <string>

#include "app/Options.hpp"
#include "engine/platform/DateTime.hpp"

namespace app {

// The first of the pictures folder's "Grendivar" and the data folder's
// "screenshots" that exists (made if need be) and can be written; "" with
// the reason in `error` when neither can.
std::string screenshotFolder(std::string& error);
// "grendivar-2026-12-25_15-04-05.png"
std::string datedScreenshotName(const engine::DateTime& t);
// `folder` + the dated name, with "_2", "_3", ... before ".png" when a file
// of that name is there already.
std::string freeScreenshotPath(const std::string& folder, const engine::DateTime& t);
// The file --screenshot writes: as given when it names a folder ("a/b.png",
// "./b.png", "/tmp/b.png"), a bare name into the screenshot folder, the
// dated name there without one. "" with `error` when no folder can be had.
std::string screenshotTarget(const Options& o, std::string& error);

// `path` with the home folder written as "~" (for a toast).
std::string shortPath(const std::string& path);

// F12: the coming frame as a PNG in the screenshot folder, and a toast that
// says which folder it went to, or that it could not be written and why
// (the log line has the whole path or every reason).
void takeScreenshot();

}  // namespace app
