/*
 * Finds a folder and a name for a screenshot and, for a picture taken in play, starts the capture
 * and reports how it went. screenshotTarget() and takeScreenshot() both rely on
 * screenshotFolder(), which signals failure by an empty string with the reasons in `error`, so the
 * string is tested before a path is built. Dated names go through freeScreenshotPath(), which
 * steps past files already there. Log lines carry the detail, the toast a short form.
 */
#include "app/Screenshots.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/ScreenCapture.hpp"
#include "game/vantrel/core/Language.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"

namespace app {

namespace {
constexpr float kToastSeconds = 4;

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Made if need be, and writable by us.
bool usableFolder(const std::string& folder, std::string& why) {
  // With an error code create_directories() reports trouble instead of throwing. stat() then
  // decides: a folder already there passes, a plain file of that name fails, and the system's
  // message is added only when there is one.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why = "cannot make " + folder + (ec ? ": " + ec.message() : std::string());
    return false;
  }
  if (::access(folder.c_str(), W_OK) != 0) {
    why = folder + " cannot be written";
    return false;
  }
  return true;
}

std::string two(int n) {
  std::string s = std::to_string(n);
  if (s.size() < 2) s.insert(s.begin(), '0');
  return s;
}

// One line on screen: the words from the string table, then what follows.
void toast(const std::string& key, const std::string& rest) {
  Toast::Log(Language::GetLocalizedString(Language::tableUIBasics, key) + " " + rest, kToastSeconds);
}
}  // namespace

std::string screenshotFolder(std::string& error) {
  std::vector<std::string> candidates;
  if (std::string pictures = engine::Application::picturesFolder(); !pictures.empty())
    candidates.push_back(pictures + "/Grendivar");
  candidates.push_back(engine::Application::persistentDataPath() + "/screenshots");
  // Refusals are joined with "; " and reach `error` only when every candidate failed; on success
  // `error` is left as it was.
  std::string reasons;
  for (const std::string& folder : candidates) {
    std::string why;
    if (usableFolder(folder, why)) return folder;
    reasons += (reasons.empty() ? "" : "; ") + why;
  }
  error = reasons;
  return "";
}

std::string datedScreenshotName(const engine::DateTime& t) {
  return "grendivar-" + std::to_string(t.year) + "-" + two(t.month) + "-" + two(t.day) + "_" + two(t.hour) + "-" +
         two(t.minute) + "-" + two(t.second) + ".png";
}

std::string freeScreenshotPath(const std::string& folder, const engine::DateTime& t) {
  std::string name = datedScreenshotName(t);
  std::string path = folder + "/" + name;
  // The 4 is the length of ".png", the ending datedScreenshotName() gives, so the number lands
  // before it.
  const std::string stem = path.substr(0, path.size() - 4);
  for (int n = 2; exists(path) && n < 1000; ++n) path = stem + "_" + std::to_string(n) + ".png";
  return path;
}

std::string screenshotTarget(const Options& o, std::string& error) {
  if (o.screenshot.find('/') != std::string::npos) return o.screenshot;
  std::string folder = screenshotFolder(error);
  if (folder.empty()) return "";
  // A bare name is joined without looking for an existing file, so only dated names get a suffix.
  return o.screenshot.empty() ? freeScreenshotPath(folder, engine::DateTime::now()) : folder + "/" + o.screenshot;
}

std::string shortPath(const std::string& path) {
  const char* home = std::getenv("HOME");
  // Trailing slashes are dropped before comparing. With HOME "/home/ann/", "/home/ann/a" becomes
  // "~/a", while "/home/annex" stays whole because the character after the match must be a slash.
  // An unset HOME, or "/", shortens nothing.
  std::string h = home ? home : "";
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  if (h.size() > 1 && path.compare(0, h.size(), h) == 0 && (path.size() == h.size() || path[h.size()] == '/'))
    return std::string(1, '~').append(path, h.size(), std::string::npos);
  return path;
}

void takeScreenshot() {
  std::string error;
  std::string folder = screenshotFolder(error);
  if (folder.empty()) {
    engine::Log::error("grendivar: no screenshot: " + error);
    toast("screenshotFailed", Language::GetLocalizedString(Language::tableUIBasics, "screenshotNoFolder"));
    return;
  }
  // The callback below holds its own copies of both strings, so it does not lean on this call's
  // locals.
  const std::string path = freeScreenshotPath(folder, engine::DateTime::now());
  // The toast names the folder (the file's dated name is the one just
  // taken); the log names the file.
  engine::ScreenCapture::captureScreenshot(path, [path, folder](bool written, const std::string& why) {
    if (written) {
      engine::Log::info("grendivar: screenshot saved to " + path);
      toast("screenshotSaved", shortPath(folder));
    } else {
      engine::Log::error("grendivar: the screenshot " + path + " could not be written: " + why);
      toast("screenshotFailed", why);
    }
  });
}

}  // namespace app
