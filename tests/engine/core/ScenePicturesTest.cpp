// The pictures a scene will draw, found from its files before it loads:
// through templates and other JSON it names, each file once, with the roots
// searched in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/ScenePictures.hpp"

namespace {

class ScenePicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/grendivar-scenepictures-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    roots_ = {dir_ + "/content", dir_ + "/drawn"};
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Writes `text` at `relative` under root 0 (content) or 1 (drawn art).
  void write(int root, const std::string& relative, const std::string& text = "png") {
    const std::filesystem::path p = roots_[root] + "/" + relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::vector<std::string> found(const std::string& scene) {
    std::vector<std::string> v = engine::scenePictureFiles(roots_, scene);
    std::sort(v.begin(), v.end());
    return v;
  }
  std::string drawn(const std::string& name) const { return roots_[1] + "/" + name + ".png"; }

  std::string dir_;
  std::vector<std::string> roots_;
};

TEST_F(ScenePicturesTest, FindsThePicturesOfTheSceneAndOfEverythingItNames) {
  for (const char* p : {"pics/sky", "pics/cloud", "pics/button", "pics/icon", "pics/never"}) write(1, std::string(p) + ".png");
  write(0, "scenes/Title.json", R"({"objects": [
      {"name": "Sky", "components": [{"type": "Image", "sprite": "pics/sky"}]},
      {"name": "Again", "components": [{"type": "Image", "sprite": "pics/sky"}]},
      {"template": "ui/Panel"},
      {"name": "A title with words pics/never", "comment": "no resource path has spaces"},
      {"name": "Gone", "components": [{"type": "Image", "sprite": "pics/missing"}]}]})");
  // A template naming a picture and another template, which names the
  // first back: each is read once.
  write(0, "ui/Panel.json", R"({"children": [{"template": "ui/Button"}], "sprite": "pics/cloud"})");
  write(0, "ui/Button.json", R"({"template": "ui/Panel", "frames": ["pics/button", "pics/icon"]})");
  EXPECT_EQ(found("Title"), (std::vector<std::string>{drawn("pics/button"), drawn("pics/cloud"), drawn("pics/icon"),
                                                       drawn("pics/sky")}));
}

TEST_F(ScenePicturesTest, EdgeCases) {
  write(1, "pics/a.png");
  write(1, "pics/b.png");
  write(0, "pics/b.png");  // a picture in both roots: the first root's
  write(0, "broken/Template.json", "{ not json");
  struct Case {
    const char* what;
    const char* scene;  // the text of scenes/S.json; null: no such file
    std::vector<std::string> expected;
  } cases[] = {
      {"no scene file", nullptr, {}},
      {"a scene that is not JSON", "{ nope", {}},
      {"a picture in both roots is the first root's", R"({"sprite": "pics/b"})", {roots_[0] + "/pics/b.png"}},
      {"a broken template is skipped, the rest found", R"({"objects": [{"template": "broken/Template"}, {"sprite": "pics/a"}]})",
       {drawn("pics/a")}},
      {"names that climb out of the roots are not looked up", R"({"sprite": "../drawn/pics/a"})", {}},
      {"numbers, booleans and nulls are passed over", R"({"a": 1, "b": true, "c": null, "d": [2.5, "pics/a"]})",
       {drawn("pics/a")}},
  };
  for (const Case& c : cases) {
    std::error_code ec;
    std::filesystem::remove(roots_[0] + "/scenes/S.json", ec);
    if (c.scene) write(0, "scenes/S.json", c.scene);
    EXPECT_EQ(found("S"), c.expected) << c.what;
  }
}

}  // namespace
