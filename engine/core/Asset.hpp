// Content the game loads by resource path: text assets, textures, sprites and
// materials. Assets live for the whole process once loaded; pointers to them
// stay valid. A missing asset returns nullptr and logs once.
#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& path() const { return path_; }

 protected:
  std::string path_;
  friend class Resources;
};

class TextAsset : public Asset {
 public:
  static const char* assetTypeName() { return "TextAsset"; }
  // Looks for the path with ".json", ".txt" or as it stands.
  static const TextAsset* load(const std::string& path);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  friend class Resources;
};

class Texture2D : public Asset {
 public:
  static const char* assetTypeName() { return "Texture2D"; }
  static const Texture2D* load(const std::string& path);  // "<path>.png"
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& file() const { return file_; }  // empty for the stand-in

  // The renderer keeps its GPU texture here; the core never reads it.
  mutable void* renderData = nullptr;

 private:
  int width_ = 0, height_ = 0;
  std::string file_;
  friend class Resources;
};

class Sprite : public Asset {
 public:
  static const char* assetTypeName() { return "Sprite"; }
  static const Sprite* load(const std::string& path);
  // Content that names a missing sprite gets a visible stand-in instead.
  static const Sprite* loadForContent(const std::string& path);
  // A sprite over part of a texture, made at run time (kept while the world lives).
  static const Sprite* create(const Texture2D* texture, Rect pixelRect, Vector2 pivot, float pixelsPerUnit = 100.0f);

  const Texture2D* texture() const { return texture_; }
  Rect rect() const { return rect_; }            // in texture pixels
  Vector2 pivot() const { return pivot_; }       // 0..1 within the rect
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vector4 border() const { return border_; }     // 9-slice insets in pixels: left, bottom, right, top
  bool isStandIn() const { return standIn_; }
  Vector2 pixelSize() const { return {rect_.width, rect_.height}; }

 private:
  const Texture2D* texture_ = nullptr;
  Rect rect_{0, 0, 64, 64};
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
  Vector4 border_{};
  bool standIn_ = false;
  friend class Resources;
};

// How an image or sprite is drawn. The built-in shaders are "Default" and
// "Grey" (desaturated, for locked icons and cooling buttons).
class Material : public Asset {
 public:
  static const char* assetTypeName() { return "Material"; }
  // "materials/Grey" and "materials/Default" are built in; other paths are
  // "<path>.material.json" files with a "shader" member.
  static const Material* load(const std::string& path);
  const std::string& shader() const { return shader_; }
  bool isGrey() const { return shader_ == "Grey"; }

 private:
  std::string shader_ = "Default";
  friend class Resources;
};

}  // namespace engine
