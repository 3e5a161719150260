/*
 * Builds the triangles for a sprite in one of four ways. populateMesh() settles the colour and the
 * drawing rectangle once, then hands both to the function for the image type, which adds quads or
 * a fan in the element's local space with texture coordinates taken from spriteUv(). Sliced and
 * tiled images fall back to one stretched quad when they have no usable border or tile size.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Image, Graphic)

void Image::declare(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite)
      .field("imageType", &Image::imageType)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillAmount", &Image::fillAmount)
      .field("fillClockwise", &Image::fillClockwise)
      .field("fillCenter", &Image::fillCenter)
      .field("preserveAspect", &Image::preserveAspect);
}

const Texture2D* Image::mainTexture() const { return sprite ? sprite->texture() : nullptr; }

float Image::pixelsPerUnitScale() const {
  // Canvas units per sprite pixel.
  float reference = 100;
  if (Canvas* c = canvas())
    if (auto* scaler = c->rootCanvas()->gameObject().getComponent<CanvasScaler>()) reference = scaler->referencePixelsPerUnit;
  float ppu = sprite && sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100;
  // With reference 100, a sprite of 200 pixels per unit gives 0.5, so 64 pixels cover 32 canvas
  // units.
  return reference / ppu;
}

Vector2 Image::nativeSize() const {
  if (!sprite) return {};
  return sprite->pixelSize() * pixelsPerUnitScale();
}

void Image::setNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  Vector2 n = nativeSize();
  rt->setSizeWithCurrentAnchors(0, n.x);
  rt->setSizeWithCurrentAnchors(1, n.y);
}

Rect Image::drawingRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  if (!preserveAspect || !sprite || (imageType != ImageType::Simple && imageType != ImageType::Filled)) return r;
  Vector2 s = sprite->pixelSize();
  if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteRatio = s.x / s.y;
  float rectRatio = r.width / r.height;
  Vector2 pivot = rt->pivot();
  // A square sprite in a 200 by 100 rectangle takes the second branch: w = 100, and a pivot of 0.5
  // moves the left side in by 50.
  if (spriteRatio > rectRatio) {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

Rect Image::spriteUv() const {
  // Without a texture of usable size the whole 0..1 range is used, which also keeps the divisions
  // below from a zero.
  if (!sprite || !sprite->texture() || sprite->texture()->width() <= 0 || sprite->texture()->height() <= 0)
    return {0, 0, 1, 1};
  float tw = static_cast<float>(sprite->texture()->width());
  float th = static_cast<float>(sprite->texture()->height());
  Rect p = sprite->rect();
  return {p.x / tw, p.y / th, p.width / tw, p.height / th};
}

void Image::populateMesh(UIMeshData& out) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color c = drawColor();
  Rect r = drawingRect();
  switch (imageType) {
    case ImageType::Simple: addSimple(out, r, c); break;
    case ImageType::Sliced: addSliced(out, r, c); break;
    case ImageType::Tiled: addTiled(out, r, c); break;
    case ImageType::Filled: addFilled(out, r, c); break;
  }
}

void Image::addSimple(UIMeshData& out, Rect r, Color c) const {
  Rect uv = spriteUv();
  out.addQuad(r.min(), r.max(), c, uv.min(), uv.max());
}

void Image::addSliced(UIMeshData& out, Rect r, Color c) const {
  Vector4 b = sprite ? sprite->border() : Vector4{};
  // The border holds left, bottom, right and top in x, y, z and w. Past this test the sprite is
  // known to be non-null.
  if (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) {
    addSimple(out, r, c);
    return;
  }
  Rect uv = spriteUv();
  Vector2 px = sprite->pixelSize();
  float k = pixelsPerUnitScale();
  // Borders in canvas units, shrunk together when the rectangle is too small.
  float l = b.x * k, bo = b.y * k, ri = b.z * k, t = b.w * k;
  // Borders of 30 and 10 on a width of 20 give f = 0.5, so 15 and 5; the middle column then has no
  // width.
  if (l + ri > r.width && l + ri > 0) {
    float f = r.width / (l + ri);
    l *= f;
    ri *= f;
  }
  if (bo + t > r.height && bo + t > 0) {
    float f = r.height / (bo + t);
    bo *= f;
    t *= f;
  }
  float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
  // Taken from the unscaled pixel borders, so shrunk corners still show their whole piece of the
  // sprite: 8 of 32 pixels is a quarter of uv.width.
  float us[4] = {uv.xMin(), uv.xMin() + uv.width * (px.x > 0 ? b.x / px.x : 0), uv.xMax() - uv.width * (px.x > 0 ? b.z / px.x : 0),
                 uv.xMax()};
  float vs[4] = {uv.yMin(), uv.yMin() + uv.height * (px.y > 0 ? b.y / px.y : 0), uv.yMax() - uv.height * (px.y > 0 ? b.w / px.y : 0),
                 uv.yMax()};
  for (int yi = 0; yi < 3; ++yi)
    for (int xi = 0; xi < 3; ++xi) {
      if (xi == 1 && yi == 1 && !fillCenter) continue;
      if (xs[xi + 1] - xs[xi] <= 0 || ys[yi + 1] - ys[yi] <= 0) continue;
      out.addQuad({xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]}, c, {us[xi], vs[yi]}, {us[xi + 1], vs[yi + 1]});
    }
}

void Image::addTiled(UIMeshData& out, Rect r, Color c) const {
  Vector2 tile = nativeSize();
  if (tile.x <= 0 || tile.y <= 0) {
    addSimple(out, r, c);
    return;
  }
  Rect uv = spriteUv();
  // A runaway tile count (a huge rectangle, a tiny sprite) is drawn stretched instead.
  const float maxTiles = 4096;
  if ((r.width / tile.x) * (r.height / tile.y) > maxTiles) {
    addSimple(out, r, c);
    return;
  }
  // The small slack keeps rounding from adding a sliver at the end. The last tile is cut, not
  // squeezed: width 250 with tile 100 ends in a 50 wide piece using half the sprite's width.
  for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += tile.y) {
    float y1 = std::min(y + tile.y, r.yMax());
    float fv = (y1 - y) / tile.y;
    for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tile.x) {
      float x1 = std::min(x + tile.x, r.xMax());
      float fu = (x1 - x) / tile.x;
      out.addQuad({x, y}, {x1, y1}, c, uv.min(), {uv.xMin() + uv.width * fu, uv.yMin() + uv.height * fv});
    }
  }
}

namespace {
// Where a ray from `p` (inside or on the rectangle) leaves it.
Vector2 exitPoint(Rect r, Vector2 p, Vector2 d) {
  float t = 1e30f;
  // Each direction component picks the side it heads for, and the nearest side ends the ray.
  // Components near zero are left out, as they would divide by almost nothing.
  if (d.x > 1e-6f) t = std::min(t, (r.xMax() - p.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.xMin() - p.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.yMax() - p.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.yMin() - p.y) / d.y);
  if (t > 1e29f) t = 0;
  return p + d * t;
}
Vector2 direction(float degrees) { return {std::cos(degrees * mathf::Deg2Rad), std::sin(degrees * mathf::Deg2Rad)}; }
}  // namespace

void Image::addFilled(UIMeshData& out, Rect r, Color c) const {
  float amount = mathf::clamp01(fillAmount);
  if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
  Rect uv = spriteUv();
  auto vertex = [&](Vector2 p) {
    // Texture coordinates follow the position, so a partial fill uncovers the sprite rather than
    // squeezing it.
    float u = uv.xMin() + uv.width * (p.x - r.xMin()) / r.width;
    float v = uv.yMin() + uv.height * (p.y - r.yMin()) / r.height;
    return UIVertex{{p.x, p.y, 0}, c, {u, v}};
  };
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Vector2 mn = r.min(), mx = r.max();
    bool fromMax = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
      float w = r.width * amount;
      if (fromMax) mn.x = mx.x - w; else mx.x = mn.x + w;
    } else {
      float h = r.height * amount;
      if (fromMax) mn.y = mx.y - h; else mx.y = mn.y + h;
    }
    out.addFan({vertex(mn), vertex({mn.x, mx.y}), vertex(mx), vertex({mx.x, mn.y})});
    return;
  }
  // Radial: sweep from a start angle about a centre (a corner, an edge's
  // middle, or the middle), clockwise from the top of the range or
  // anticlockwise from its bottom.
  Vector2 center;
  float lo = 0, range = 360;
  // Wraps into 0..3 for negatives too, where % alone keeps the sign: -1 becomes 3.
  int origin = ((fillOrigin % 4) + 4) % 4;
  if (fillMethod == FillMethod::Radial90) {
    const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    // The lowest angle of the quarter turn that faces into the rectangle; the top left corner
    // covers -90 to 0.
    const float los[4] = {0, -90, 180, 90};
    center = corners[origin];
    lo = los[origin];
    range = 90;
  } else if (fillMethod == FillMethod::Radial180) {
    const Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
    const float los[4] = {0, -90, 180, 90};
    center = mids[origin];
    lo = los[origin];
    range = 180;
  } else {
    const float starts[4] = {-90, 0, 90, 180};
    center = r.center();
    lo = starts[origin];
    range = 360;
  }
  float sweep = range * amount;
  float dir = fillClockwise ? -1.0f : 1.0f;
  // A clockwise partial range starts at its high end: about the bottom left corner that is 90,
  // straight up. A full circle starts at the same angle both ways.
  float start = (range >= 360) ? lo : (fillClockwise ? lo + range : lo);
  std::vector<std::pair<float, Vector2>> points;
  points.push_back({0.0f, exitPoint(r, center, direction(start))});
  const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
  for (Vector2 k : corners) {
    Vector2 d = k - center;
    // For Radial90 the centre is itself a corner and has no direction.
    if (d.sqrMagnitude() < 1e-8f) continue;
    float phi = std::atan2(d.y, d.x) * mathf::Rad2Deg;
    // Degrees swept before the moving edge reaches this corner. In a square, clockwise from -90,
    // the bottom left corner at -135 gives 45 and the top left at 135 gives -225, wrapped to 135;
    // a quarter fill sweeps 90 and takes only the first.
    float delta = mathf::repeat((phi - start) * dir, 360.0f);
    if (delta > 1e-4f && delta < sweep - 1e-4f) points.push_back({delta, k});
  }
  points.push_back({sweep, exitPoint(r, center, direction(start + dir * sweep))});
  // The corners were visited in a fixed order, but the fan needs its rim in sweep order.
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<UIVertex> fan{vertex(center)};
  for (const auto& p : points) fan.push_back(vertex(p.second));
  out.addFan(fan);
}

}  // namespace engine
