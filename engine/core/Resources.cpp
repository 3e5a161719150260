/*
 * Finds content files under the world's roots and turns them into assets that the world owns. Each
 * load method first asks the cache by kind and path, then looks for a file, reads it and stores
 * the result, so later calls return the same pointer. Failed loads are not cached, so the next
 * call looks again. Assets made from values in memory go into a separate list and are not found by
 * path.
 */
#include "engine/core/Resources.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.hpp"
#include "engine/core/FolderIndex.hpp"
#include "engine/core/JsonNumbers.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {
// Assets live as long as the world that loaded them, and so do the objects
// that point at them.
struct ResourceState : WorldService {
  explicit ResourceState(World&) {}
  std::vector<std::string> roots;
  FolderIndex index;
  // The kind in the key keeps a texture and a sprite of the same path apart. cached() relies on it
  // for its cast.
  std::map<std::string, std::unique_ptr<Asset>> cache;  // "<kind>:<path>"
  std::set<std::string> missing;
  // Also holds the templates from Template::fromJson. Growing the vector moves only the
  // unique_ptrs, so the raw pointers handed out stay valid.
  std::vector<std::unique_ptr<Asset>> runtime;          // sprites made at run time
};
ResourceState& state() { return World::current().service<ResourceState>(); }

// Template formats are registered once as the program starts, like the
// component types, and serve every world.
std::vector<std::pair<std::string, Resources::TemplateConverter>>& formats() {
  static std::vector<std::pair<std::string, Resources::TemplateConverter>> f;
  return f;
}

// A folder with the wanted name does not count as a file.
bool fileExists(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Width and height from a PNG header, without decoding the image.
bool readPngSize(const std::string& file, int& w, int& h) {
  // The first 24 bytes are enough: the signature is at 0, the width at 16 and the height at 20. A
  // shorter file fails the read.
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[i] != sig[i]) return false;
  // PNG numbers are big-endian: the bytes 00 00 01 00 give 256.
  auto be32 = [&](int at) {
    return (static_cast<uint32_t>(head[at]) << 24) | (static_cast<uint32_t>(head[at + 1]) << 16) |
           (static_cast<uint32_t>(head[at + 2]) << 8) | head[at + 3];
  };
  w = static_cast<int>(be32(16));
  h = static_cast<int>(be32(20));
  return w > 0 && h > 0 && w < 65536 && h < 65536;
}

// The cast is unchecked, so the key's prefix must name the kind that T is. Returns nullptr when
// nothing is stored.
template <typename T>
T* cached(const std::string& key) {
  auto& c = state().cache;
  auto it = c.find(key);
  return it == c.end() ? nullptr : static_cast<T*>(it->second.get());
}

// Storing under a key in use destroys the asset held there, so callers ask cached() first.
template <typename T>
T* store(const std::string& key, std::unique_ptr<T> asset) {
  T* raw = asset.get();
  state().cache[key] = std::move(asset);
  return raw;
}
}  // namespace

// The index answers with positions in the roots list, so both are replaced together. Assets
// already cached stay until clearCache().
void Resources::setRoots(std::vector<std::string> roots) {
  ResourceState& s = state();
  s.roots = std::move(roots);
  s.index = FolderIndex(s.roots);
}
const std::vector<std::string>& Resources::roots() { return state().roots; }
FolderIndex& Resources::folderIndex() { return state().index; }

std::string Resources::findFile(const std::string& relative) {
  ResourceState& s = state();
  if (const int root = s.index.find(relative); root >= 0) return s.roots[static_cast<size_t>(root)] + "/" + relative;
  // Not in the folders as they were read: added since, or nowhere.
  return findFileIn(s.roots, relative);
}

std::string Resources::findFileIn(const std::vector<std::string>& roots, const std::string& relative) {
  // Two dots anywhere refuse the path, so a name such as "a..b" is not found either.
  if (relative.empty() || relative.find("..") != std::string::npos) return {};
  for (const std::string& root : roots) {
    std::string p = root + "/" + relative;
    if (fileExists(p)) return p;
  }
  return {};
}

// Binary mode keeps the bytes as they are on disk. When the file cannot be opened, out is left as
// it was.
bool Resources::readFile(const std::string& fullPath, std::string& out) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Registering an extension again replaces its converter but keeps its place, and Template::load
// tries the formats in that order.
void Resources::registerTemplateFormat(const std::string& extension, TemplateConverter converter) {
  auto& f = formats();
  for (auto& [ext, fn] : f)
    if (ext == extension) { fn = std::move(converter); return; }
  f.emplace_back(extension, std::move(converter));
}

const std::vector<std::pair<std::string, Resources::TemplateConverter>>& Resources::templateFormats() {
  return formats();
}

void Resources::reportMissing(const std::string& kind, const std::string& path) {
  // insert() reports true only for a new entry, which is what limits the warning to one per kind
  // and path.
  if (state().missing.insert(kind + ":" + path).second) Log::warning("Resources: missing " + kind + " '" + path + "'");
}

// Destroys the assets that the load methods returned, so callers must drop those pointers first.
// The roots and the runtime list stay.
void Resources::clearCache() {
  state().cache.clear();
  state().missing.clear();
  state().index.forget();
}

// --- assets ------------------------------------------------------------------

const TextAsset* TextAsset::load(const std::string& path) {
  std::string key = "TextAsset:" + path;
  if (auto* a = cached<TextAsset>(key)) return a;
  // The empty ending comes last, for a path that already carries its extension. A file that is
  // found but cannot be read passes the turn to the next ending.
  for (const char* ext : {".json", ".txt", ""}) {
    std::string file = Resources::findFile(path + ext);
    if (file.empty()) continue;
    auto asset = std::make_unique<TextAsset>();
    asset->path_ = path;
    if (!Resources::readFile(file, asset->text_)) continue;
    return store(key, std::move(asset));
  }
  Resources::reportMissing("text", path);
  return nullptr;
}

const Texture2D* Texture2D::load(const std::string& path) {
  std::string key = "Texture2D:" + path;
  if (auto* a = cached<Texture2D>(key)) return a;
  std::string file = Resources::findFile(path + ".png");
  int w = 0, h = 0;
  // A file whose header is not a usable PNG is reported just like one that is missing.
  if (file.empty() || !readPngSize(file, w, h)) {
    Resources::reportMissing("texture", path);
    return nullptr;
  }
  auto t = std::make_unique<Texture2D>();
  t->path_ = path;
  t->file_ = file;
  t->width_ = w;
  t->height_ = h;
  return store(key, std::move(t));
}

namespace {
// Optional "<path>.sprite.json" beside the art: {"pivot": [x, y],
// "pixelsPerUnit": 100, "border": [l, b, r, t]}. A member that is not what
// it should be (numbers a float holds, pixels per unit above 0, borders not
// below 0) keeps its default with a warning naming the file.
bool readFloats(const nlohmann::json& j, size_t count, float* out) {
  // The count may be at most 4, the size of the buffer below. Values reach out only after all of
  // them have converted, so a failure leaves it untouched.
  if (!j.is_array() || j.size() != count) return false;
  float read[4] = {};
  for (size_t i = 0; i < count; ++i)
    if (!jsonToFloat(j[i], read[i])) return false;
  std::copy(read, read + count, out);
  return true;
}

void applySpriteSidecar(Sprite& s, const std::string& path, Vector2& pivot, float& ppu, Vector4& border) {
  (void)s;
  // A sidecar under "art/" wins over one beside the plain path; the two are never merged.
  std::string file = Resources::findFile("art/" + path + ".sprite.json");
  if (file.empty()) file = Resources::findFile(path + ".sprite.json");
  if (file.empty()) return;
  std::string text;
  if (!Resources::readFile(file, text)) return;
  // With exceptions off, bad JSON gives a discarded value, which fails the object check below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    Log::warning("Resources: " + file + ": not a JSON object");
    return;
  }
  auto bad = [&file](const char* key, const char* what) {
    Log::warning("Resources: " + file + ": \"" + key + "\" must be " + what + "; the default is used");
  };
  if (auto it = j.find("pivot"); it != j.end()) {
    float v[2];
    if (readFloats(*it, 2, v))
      pivot = {v[0], v[1]};
    else
      bad("pivot", "two numbers");
  }
  if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
    float v = 0;
    if (jsonToFloat(*it, v) && v > 0)
      ppu = v;
    else
      bad("pixelsPerUnit", "a number above 0");
  }
  if (auto it = j.find("border"); it != j.end()) {
    float v[4];
    // The numbers are compared only after readFloats succeeds, because v is not set before that.
    if (readFloats(*it, 4, v) && std::min({v[0], v[1], v[2], v[3]}) >= 0)
      border = {v[0], v[1], v[2], v[3]};
    else
      bad("border", "four numbers, none below 0");
  }
}
}  // namespace

const Sprite* Sprite::load(const std::string& path) {
  std::string key = "Sprite:" + path;
  if (auto* a = cached<Sprite>(key)) return a;
  // The sprite borrows the texture from the same cache and covers the whole image until a sidecar
  // adjusts the rest. Texture2D::load has already reported a missing file.
  const Texture2D* tex = Texture2D::load(path);
  if (!tex) return nullptr;
  auto s = std::make_unique<Sprite>();
  s->path_ = path;
  s->texture_ = tex;
  s->rect_ = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  applySpriteSidecar(*s, path, s->pivot_, s->pixelsPerUnit_, s->border_);
  return store(key, std::move(s));
}

// Never returns nullptr: without art, the caller gets a sprite with standIn_ set. It has its own
// key and load() is asked first each time, so art added later is picked up.
const Sprite* Sprite::loadForContent(const std::string& path) {
  if (const Sprite* s = load(path)) return s;
  std::string key = "SpriteStandIn:" + path;
  if (auto* a = cached<Sprite>(key)) return a;
  auto s = std::make_unique<Sprite>();
  s->path_ = path;
  s->standIn_ = true;
  return store(key, std::move(s));
}

// Each call makes a new sprite, even for equal arguments, and the world keeps it. A null texture
// is accepted and sets standIn_.
const Sprite* Sprite::create(const Texture2D* texture, Rect pixelRect, Vector2 pivot, float pixelsPerUnit) {
  auto s = std::make_unique<Sprite>();
  s->path_ = texture ? texture->path() : std::string();
  s->texture_ = texture;
  s->rect_ = pixelRect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit;
  s->standIn_ = texture == nullptr;
  Sprite* raw = s.get();
  state().runtime.push_back(std::move(s));
  return raw;
}

const Material* Material::load(const std::string& path) {
  std::string key = "Material:" + path;
  if (auto* a = cached<Material>(key)) return a;
  auto m = std::make_unique<Material>();
  m->path_ = path;
  // These two need no file. "materials/" is 10 characters long, so the shader becomes "Grey" or
  // "Default".
  if (path == "materials/Grey" || path == "materials/Default") {
    m->shader_ = path.substr(10);
    return store(key, std::move(m));
  }
  std::string file = Resources::findFile(path + ".material.json");
  std::string text;
  if (file.empty() || !Resources::readFile(file, text)) {
    Resources::reportMissing("material", path);
    return nullptr;
  }
  auto j = nlohmann::json::parse(text, nullptr, false);
  // Bad JSON or a missing shader name is not an error here: the material keeps its default shader
  // and is cached.
  if (j.is_object() && j.contains("shader") && j["shader"].is_string()) m->shader_ = j["shader"].get<std::string>();
  return store(key, std::move(m));
}

const Template* Template::load(const std::string& path) {
  std::string key = "Template:" + path;
  if (auto* a = cached<Template>(key)) return a;
  std::string file = Resources::findFile(path + ".json");
  nlohmann::json root;
  if (!file.empty()) {
    std::string text;
    if (Resources::readFile(file, text)) root = nlohmann::json::parse(text, nullptr, false);
    // A file that could not be read leaves root null, so it ends here too. Once a ".json" file
    // exists, no converter is tried.
    if (root.is_discarded() || !root.is_object()) {
      Log::error("Resources: " + file + ": a template must be a JSON object");
      return nullptr;
    }
  } else {
    // The first format with a matching file decides; if its converter fails, the load ends without
    // trying the others.
    for (const auto& [ext, convert] : Resources::templateFormats()) {
      file = Resources::findFile(path + ext);
      if (file.empty()) continue;
      std::string text, error;
      if (!Resources::readFile(file, text) || !convert(text, path, root, error)) {
        Log::error("Resources: " + file + ": " + (error.empty() ? "cannot be read" : error));
        return nullptr;
      }
      break;
    }
  }
  // Each turn of the loop overwrites file, so it is empty here only when no format had a match.
  if (file.empty()) {
    Resources::reportMissing("template", path);
    return nullptr;
  }
  auto t = std::make_unique<Template>();
  t->path_ = path;
  t->file_ = file;
  t->root_ = std::move(root);
  return store(key, std::move(t));
}

// Neither cached nor checked: each call makes a new template, and the caller vouches for the shape
// of root.
const Template* Template::fromJson(const std::string& path, nlohmann::json root) {
  auto t = std::make_unique<Template>();
  t->path_ = path;
  t->root_ = std::move(root);
  Template* raw = t.get();
  state().runtime.push_back(std::move(t));
  return raw;
}

}  // namespace engine
