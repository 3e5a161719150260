// The picture files a scene will draw, found before it loads, so that they
// can be decoded while something else is on screen (the window decodes the
// title's while the splash shows).
//
// A scene names its pictures by resource path in its strings ("sprite":
// "stage/bg/sky"), directly or through the templates and other JSON assets
// it names ("template": "vantrel/settings/SettingsPage"). Every string of the
// scene file that names "<string>.png" under a root is a picture; every one
// that names "<string>.json" is read the same way, each file once. Strings
// are read without knowing their fields, so the list is a good guess, not a
// promise: a picture found that is never drawn costs one decode, and one
// missed is decoded when it is first drawn, as without the list.
//
// It reads only files, never the world, so a worker thread may run it.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Full paths of the pictures, each once; empty when the scene is not under
// any root.
std::vector<std::string> scenePictureFiles(const std::vector<std::string>& roots, const std::string& scene);

}  // namespace engine
