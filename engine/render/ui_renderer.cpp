/*
 * Turns the graphics of UI canvases into triangles and draws them in canvas order, merging
 * neighbours that share a texture. CollectCanvases gathers geometry and entries into a Frame, and
 * DrawEntries copies them into batches that Flush sends. For overlays, PrepareOverlays also
 * compares the entries with earlier frames and may have the unchanged ones drawn into a picture
 * the device keeps; Render then lays that picture and draws the live entries over it. FoldVeil
 * picks a graphic that Collect leaves out, so it has to run before PrepareOverlays. The graphic
 * and canvas lists are scratch members refilled by several methods.
 */
#include "engine/render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/hash.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

const Vec3 kFacing(0.0f, 0.0f, -1.0f);

// Where a ray from `centre` at `degrees` leaves the rectangle.
Vec2 RayToEdge(const Vec2& centre, float degrees, const Vec2& min, const Vec2& max) {
  // The direction has length 1, so at least one side is ahead and t ends finite. The nearest side
  // ahead wins: from (5, 5) in a 10 x 10 square at the origin, 0 degrees gives t = 5 and the point
  // (10, 5). Directions almost parallel to a side skip it, which avoids dividing by nearly zero.
  const Vec2 d(std::cos(degrees * math::kDeg2Rad), std::sin(degrees * math::kDeg2Rad));
  float t = math::kInfinity;
  if (d.x > 1e-6f) t = std::min(t, (max.x - centre.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (min.x - centre.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (max.y - centre.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (min.y - centre.y) / d.y);
  return centre + d * std::max(0.0f, t);
}

// Positions are transformed here, on the CPU, so quads from differently placed graphics can share
// one mesh and one draw. p0 and p1 are opposite corners in the rectangle's own space.
void AppendQuad(Mesh& mesh, const Mat4& toWorld, const Vec2& p0, const Vec2& p1, const Vec2& uv0, const Vec2& uv1,
                const Color& color) {
  const auto vertex = [&](float x, float y, float u, float v) {
    return mesh.AddVertex({Vec3(toWorld * Vec4(x, y, 0.0f, 1.0f)), kFacing, {u, v}, color});
  };
  const uint32_t a = vertex(p0.x, p0.y, uv0.x, uv0.y);
  const uint32_t b = vertex(p1.x, p0.y, uv1.x, uv0.y);
  const uint32_t c = vertex(p1.x, p1.y, uv1.x, uv1.y);
  const uint32_t d = vertex(p0.x, p1.y, uv0.x, uv1.y);
  mesh.AddQuad(a, b, c, d);
}

// The sprite's rectangle in texture uvs.
void SpriteUv(const Sprite* sprite, Vec2& uv0, Vec2& uv1) {
  uv0 = Vec2(0.0f);
  uv1 = Vec2(1.0f);
  // Without a texture, or with an empty textureRect, the uvs span the whole 0 to 1 range.
  if (!sprite || !sprite->texture) return;
  const Vec2 size(static_cast<float>(sprite->texture->width()), static_cast<float>(sprite->texture->height()));
  if (sprite->textureRect.width <= 0.0f || sprite->textureRect.height <= 0.0f) return;
  uv0 = sprite->textureRect.min() / size;
  uv1 = sprite->textureRect.max() / size;
}

// The four edges of a sliced sprite's nine parts across and up, in the
// rectangle and in uvs.
struct Slices {
  float xs[4], ys[4], us[4], vs[4];
};

// Reads the sprite's texture without a check, so callers make sure there is one.
Slices SliceSprite(const Rect& rect, const Sprite& sprite) {
  Vec2 uv0, uv1;
  SpriteUv(&sprite, uv0, uv1);
  const Vec2 texSize(static_cast<float>(sprite.texture->width()), static_cast<float>(sprite.texture->height()));
  // Borders are texture pixels; at 100 pixels per unit one pixel is one canvas unit.
  const float unitsPerPixel = sprite.pixelsPerUnit > 0.0f ? 100.0f / sprite.pixelsPerUnit : 1.0f;
  // At 200 pixels per unit a border of 20 texels becomes 10 canvas units.
  Vec4 border = sprite.border * unitsPerPixel;
  // Borders wider than the rectangle shrink in proportion.
  const float sx = border.x + border.z > rect.width ? rect.width / (border.x + border.z) : 1.0f;
  const float sy = border.y + border.w > rect.height ? rect.height / (border.y + border.w) : 1.0f;
  // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each. The middle column is then
  // left with no width, and AppendSliced skips it.
  border *= Vec4(sx, sy, sx, sy);
  // The uvs use the unscaled border in texels, so a shrunken corner still shows the sprite's whole
  // corner.
  return Slices{{rect.x, rect.x + border.x, rect.x + rect.width - border.z, rect.x + rect.width},
                {rect.y, rect.y + border.y, rect.y + rect.height - border.w, rect.y + rect.height},
                {uv0.x, uv0.x + sprite.border.x / texSize.x, uv1.x - sprite.border.z / texSize.x, uv1.x},
                {uv0.y, uv0.y + sprite.border.y / texSize.y, uv1.y - sprite.border.w / texSize.y, uv1.y}};
}

void AppendSliced(Mesh& mesh, const Mat4& toWorld, const Rect& rect, const Sprite& sprite, const Color& color) {
  const Slices s = SliceSprite(rect, sprite);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (s.xs[i + 1] <= s.xs[i] || s.ys[j + 1] <= s.ys[j]) continue;
      AppendQuad(mesh, toWorld, {s.xs[i], s.ys[j]}, {s.xs[i + 1], s.ys[j + 1]}, {s.us[i], s.vs[j]},
                 {s.us[i + 1], s.vs[j + 1]}, color);
    }
  }
}

// Whether every texel a bilinear lookup inside texels [x0, x1) x [y0, y1) reads is opaque.
bool OpaqueTexels(const Texture& texture, int x0, int y0, int x1, int y1) {
  const int w = texture.width(), h = texture.height();
  const std::vector<uint8_t>& pixels = texture.pixels();
  // The pixel vector can be resized from outside, so its size is checked before indexing. Images
  // of more than 512 x 512 texels are reported as not opaque rather than scanned, which merely
  // costs the caller a saving.
  if (pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4 || w * h > 512 * 512) return false;
  if (x1 <= x0 || y1 <= y0) return false;
  // The scan reaches one texel beyond the range on each side, within the image, because bilinear
  // sampling near the border blends in that neighbour.
  for (int y = std::max(0, y0 - 1); y <= std::min(h - 1, y1); ++y) {
    for (int x = std::max(0, x0 - 1); x <= std::min(w - 1, x1); ++x) {
      if (pixels[(static_cast<size_t>(y) * w + x) * 4 + 3] != 255) return false;
    }
  }
  return true;
}

// The parts of an image, in its rectangle, that cover whatever lies under
// them whole: an opaque colour over an untextured quad or over opaque texels.
// A sliced sprite gives the cross its corners leave: its middle row and
// column, each reaching out to where the edge's texels turn translucent.
int OpaqueAreas(const Image& image, const Rect& rect, Rect out[2]) {
  const Sprite* sprite = image.sprite.get();
  if (!sprite || !sprite->texture) {
    out[0] = rect;
    return 1;
  }
  const Texture& texture = *sprite->texture;
  Vec2 uv0, uv1;
  SpriteUv(sprite, uv0, uv1);
  const Vec2 size(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
  // Turns the uvs back into whole texels, rounding because the division in SpriteUv may land
  // slightly beside an integer.
  const int tx0 = static_cast<int>(std::lround(uv0.x * size.x)), ty0 = static_cast<int>(std::lround(uv0.y * size.y));
  const int tx1 = static_cast<int>(std::lround(uv1.x * size.x)), ty1 = static_cast<int>(std::lround(uv1.y * size.y));
  if (image.type != Image::Type::Sliced || sprite->border == Vec4(0.0f)) {
    // A single translucent texel rules out the whole image, since its effect would be spread over
    // part of the rectangle.
    if (!OpaqueTexels(texture, tx0, ty0, tx1, ty1)) return 0;
    out[0] = rect;
    return 1;
  }
  const Slices s = SliceSprite(rect, *sprite);
  // The texel bounds of the sprite's middle part, inside all four borders.
  const int bx0 = tx0 + static_cast<int>(sprite->border.x), bx1 = tx1 - static_cast<int>(sprite->border.z);
  const int by0 = ty0 + static_cast<int>(sprite->border.y), by1 = ty1 - static_cast<int>(sprite->border.w);
  // Both bars of the cross contain the middle, so without an opaque middle neither can be claimed.
  if (!OpaqueTexels(texture, bx0, by0, bx1, by1)) return 0;
  // How far out from the middle each edge stays opaque, in texels.
  int left = bx0, right = bx1, bottom = by0, top = by1;
  while (left > tx0 && OpaqueTexels(texture, left - 1, by0, bx1, by1)) --left;
  while (right < tx1 && OpaqueTexels(texture, bx0, by0, right + 1, by1)) ++right;
  while (bottom > ty0 && OpaqueTexels(texture, bx0, bottom - 1, bx1, by1)) --bottom;
  while (top < ty1 && OpaqueTexels(texture, bx0, by0, bx1, top + 1)) ++top;
  // Maps a texel inside a border to the same fraction of that border's strip in the rectangle.
  // With texels 0 to 10 shown from 100 to 120, texel 4 lands at 108. A border without texels has
  // no fraction, so its start is returned.
  const auto along = [](float from, float to, int texel, int t0, int t1) {
    return t1 == t0 ? from : from + (to - from) * static_cast<float>(texel - t0) / static_cast<float>(t1 - t0);
  };
  const float x0 = along(s.xs[0], s.xs[1], left, tx0, bx0), x1 = along(s.xs[2], s.xs[3], right, bx1, tx1);
  const float y0 = along(s.ys[0], s.ys[1], bottom, ty0, by0), y1 = along(s.ys[2], s.ys[3], top, by1, ty1);
  // The first bar is the middle row and the second the middle column. They overlap in the middle,
  // so their areas must not be added up.
  out[0] = Rect{x0, s.ys[1], x1 - x0, s.ys[2] - s.ys[1]};
  out[1] = Rect{s.xs[1], y0, s.xs[2] - s.xs[1], y1 - y0};
  return 2;
}

// OpaqueAreas of a graphic, on screen; none where it is not an image square to the screen.
int OpaqueScreenAreas(const Graphic& graphic, Vec4 out[2]) {
  const auto* image = dynamic_cast<const Image*>(&graphic);
  RectTransform* rectTransform = graphic.rectTransform();
  // A translucent colour covers nothing whole, and preserveAspect draws less than the rectangle,
  // so both report no area.
  if (!image || !rectTransform || graphic.drawColor().a < 1.0f || image->preserveAspect) return 0;
  if (image->type != Image::Type::Simple && image->type != Image::Type::Sliced) return 0;
  const Mat4 toWorld = rectTransform->localToWorldMatrix();
  // The areas are boxes aligned to the screen; a turned image would leave their corners uncovered.
  if (toWorld[0][1] != 0.0f || toWorld[1][0] != 0.0f) return 0;  // turned
  Rect areas[2];
  const int count = OpaqueAreas(*image, rectTransform->rect(), areas);
  for (int i = 0; i < count; ++i) {
    const Vec2 a(toWorld * Vec4(areas[i].min(), 0.0f, 1.0f));
    const Vec2 b(toWorld * Vec4(areas[i].max(), 0.0f, 1.0f));
    // Stored as min x, min y, max x, max y. Taking the minimum and maximum again keeps that order
    // under a negative scale.
    out[i] = Vec4(glm::min(a, b), glm::max(a, b));
  }
  return count;
}

void AppendFilled(Mesh& mesh, const Mat4& toWorld, const Rect& rect, const Image& image, const Vec2& uv0,
                  const Vec2& uv1, const Color& color) {
  // Kept between calls so that its storage is reused; FilledImagePolygon clears it first.
  static thread_local std::vector<Vec2> polygon;
  FilledImagePolygon(rect.min(), rect.max(), static_cast<int>(image.fillMethod), image.fillOrigin,
                     image.fillClockwise, image.fillAmount(), polygon);
  if (polygon.size() < 3) return;
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (const Vec2& p : polygon) {
    // Texture coordinates follow the position within the full rectangle, so a partial fill reveals
    // the image instead of squeezing it. The lower bound on the size avoids dividing by zero.
    const Vec2 t = (p - rect.min()) / glm::max(rect.size(), Vec2(1e-6f));
    mesh.AddVertex({Vec3(toWorld * Vec4(p, 0.0f, 1.0f)), kFacing, uv0 + (uv1 - uv0) * t, color});
  }
  // A fan about the first point. For radial fills that point is the centre, which can see the
  // entire outline, so the fan is right even where the swept shape is not convex.
  for (uint32_t i = 1; i + 1 < polygon.size(); ++i) mesh.AddTriangle(base, base + i, base + i + 1);
}

// Shrinks rect to the sprite's aspect, centred.
Rect PreserveAspect(const Rect& rect, const Sprite& sprite) {
  // A square sprite in a 200 x 100 rectangle has aspect 1 against 2, so the width becomes 100 and
  // x moves right by 50.
  const float spriteAspect = sprite.textureRect.width / std::max(1.0f, sprite.textureRect.height);
  const float rectAspect = rect.width / std::max(1e-6f, rect.height);
  Rect out = rect;
  if (spriteAspect > rectAspect) {
    out.height = rect.width / spriteAspect;
    out.y = rect.y + (rect.height - out.height) * 0.5f;
  } else {
    out.width = rect.height * spriteAspect;
    out.x = rect.x + (rect.width - out.width) * 0.5f;
  }
  return out;
}

}  // namespace

// Writes the outline of the filled part, in the rectangle's space, into `out`. An amount of 0
// leaves it empty; a radial fill puts its centre first, as the fan in AppendFilled needs.
void FilledImagePolygon(const Vec2& min, const Vec2& max, int method, int origin, bool clockwise, float amount,
                        std::vector<Vec2>& out) {
  out.clear();
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  const Vec2 size = max - min;
  if (method == static_cast<int>(Image::FillMethod::Horizontal) ||
      method == static_cast<int>(Image::FillMethod::Vertical)) {
    Vec2 a = min, b = max;
    const bool horizontal = method == static_cast<int>(Image::FillMethod::Horizontal);
    const int axis = horizontal ? 0 : 1;
    // Origin 1 fills from the far side: a quarter of 0 to 100 covers 75 to 100. Other values fill
    // from the near side and would cover 0 to 25.
    if (origin == 1) {
      a[axis] = max[axis] - size[axis] * amount;
    } else {
      b[axis] = min[axis] + size[axis] * amount;
    }
    out = {a, Vec2(b.x, a.y), b, Vec2(a.x, b.y)};
    return;
  }
  // Radial fills turn about a centre: the middle (360), the middle of the
  // origin edge (180) or the origin corner (90). Angles run anticlockwise.
  Vec2 centre = (min + max) * 0.5f;
  float start = 0.0f;  // where a clockwise fill starts
  float sweep = 360.0f;
  if (method == static_cast<int>(Image::FillMethod::Radial360)) {
    // The mask keeps an unexpected origin inside the four-entry table.
    const float starts[4] = {-90.0f, 180.0f, 90.0f, 0.0f};  // bottom, left, top, right
    start = starts[origin & 3];
  } else if (method == static_cast<int>(Image::FillMethod::Radial180)) {
    // Seen from the middle of an edge the rectangle spans a half turn. From the bottom edge, a
    // clockwise fill runs from 180 degrees over the top to 0.
    sweep = 180.0f;
    const Vec2 centres[4] = {{centre.x, min.y}, {min.x, centre.y}, {centre.x, max.y}, {max.x, centre.y}};
    const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
    centre = centres[origin & 3];
    start = starts[origin & 3];
  } else {
    // Seen from a corner the rectangle spans a quarter turn. From the bottom left, a clockwise
    // fill runs from 90 degrees down to 0.
    sweep = 90.0f;
    const Vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};  // BL, TL, TR, BR
    const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
    centre = corners[origin & 3];
    start = starts[origin & 3];
  }
  float from = start, direction = -1.0f;
  if (!clockwise) {
    // An anticlockwise fill starts at the other end of the same arc and turns back: where
    // clockwise goes from 180 to 0, this goes from 0 to 180.
    from = start - sweep;
    direction = 1.0f;
  }
  const float span = sweep * amount;
  out.push_back(centre);
  // Corners of the rectangle inside the swept angle keep the outline exact.
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  constexpr int kSteps = 48;
  for (int k = 0; k <= kSteps; ++k) {
    // t0 and t1 are degrees travelled from the start of the fill, whichever way it turns. A full
    // turn is split into steps of 7.5 degrees.
    const float t0 = span * static_cast<float>(k) / kSteps;
    out.push_back(RayToEdge(centre, from + direction * t0, min, max));
    if (k == kSteps) break;
    const float t1 = span * static_cast<float>(k + 1) / kSteps;
    for (const Vec2& corner : corners) {
      const Vec2 d = corner - centre;
      // In a quarter fill one corner is the centre itself; it has no angle and is already the
      // first point.
      if (glm::length(d) < 1e-6f) continue;
      // The 720 added below keeps the remainder positive. For a clockwise fill from 90 degrees, a
      // corner at 45 gives (45 - 90) * -1 = 45 degrees along.
      float a = std::atan2(d.y, d.x) * math::kRad2Deg;
      // Angle of the corner measured along the fill from its start.
      float along = std::fmod((a - from) * direction + 720.0f, 360.0f);
      // Both comparisons are strict because a ray sent exactly at a corner already ends there.
      // Adding the corner between its two neighbouring rays keeps the outline in order.
      if (along > t0 && along < t1) out.push_back(corner);
    }
  }
}

UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;

// Appends the graphic's triangles in world space. A graphic that shows nothing adds nothing, which
// Collect detects by the unchanged index count.
void UiRenderer::AppendGraphic(const Graphic& graphic, Mesh& out) const {
  RectTransform* rectTransform = graphic.rectTransform();
  if (!rectTransform) return;
  const Mat4 toWorld = rectTransform->localToWorldMatrix();
  const Rect rect = rectTransform->rect();
  const Color color = graphic.drawColor();
  if (color.a <= 0.0f) return;

  if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    const FontPtr font = text->font ? text->font : Font::Default();
    if (!font || text->text().empty()) return;
    TextLayout layout;
    layout.fontSize = static_cast<float>(text->fontSize);
    layout.anchor = text->alignment;
    layout.rectMin = rect.min();
    layout.rectMax = rect.max();
    layout.lineSpacing = text->lineSpacing;
    layout.wrap = text->wrap;
    layout.color = color;
    // Marks where this text begins in the shared mesh, so the loop below moves its own vertices
    // and not those of earlier graphics.
    const size_t first = out.vertices.size();
    AppendText(out, *font, text->text(), layout);
    const bool bold = text->fontStyle == FontStyle::Bold || text->fontStyle == FontStyle::BoldAndItalic;
    if (bold) {
      // A second pass a hair to the right thickens the strokes.
      layout.rectMin.x += layout.fontSize * 0.035f;
      // Both edges move by the same amount, 1.4 at font size 40, so the width available for
      // wrapping and alignment is unchanged.
      layout.rectMax.x += layout.fontSize * 0.035f;
      AppendText(out, *font, text->text(), layout);
    }
    const bool italic = text->fontStyle == FontStyle::Italic || text->fontStyle == FontStyle::BoldAndItalic;
    for (size_t i = first; i < out.vertices.size(); ++i) {
      Vec3& p = out.vertices[i].position;
      // The slant is applied before the transform, so it leans along the text's own baseline when
      // the graphic is turned. A point 10 above the bottom of the rectangle moves 2 to the right.
      if (italic) p.x += (p.y - rect.y) * 0.2f;
      p = Vec3(toWorld * Vec4(p.x, p.y, 0.0f, 1.0f));
    }
    return;
  }
  if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
    AppendQuad(out, toWorld, rect.min(), rect.max(), raw->uvRect.min(), raw->uvRect.max(), color);
    return;
  }
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    const Sprite* sprite = image->sprite.get();
    Vec2 uv0, uv1;
    SpriteUv(sprite, uv0, uv1);
    const bool hasTexture = sprite && sprite->texture;
    Rect area = rect;
    // A sliced image keeps its full rectangle, because its borders already hold its shape when it
    // is stretched.
    if (image->preserveAspect && hasTexture && image->type != Image::Type::Sliced) area = PreserveAspect(rect, *sprite);
    switch (image->type) {
      case Image::Type::Sliced:
        // Without a texture or a border there is nothing to slice, and the image is drawn as one
        // plain quad below.
        if (hasTexture && sprite->border != Vec4(0.0f)) {
          AppendSliced(out, toWorld, area, *sprite, color);
          return;
        }
        break;
      case Image::Type::Filled:
        AppendFilled(out, toWorld, area, *image, uv0, uv1, color);
        return;
      default:
        break;
    }
    AppendQuad(out, toWorld, area.min(), area.max(), uv0, uv1, color);
  }
}

// Returns the batch that takes the next graphic. Just the batch opened last is considered: joining
// an earlier one with the same texture would draw this graphic beneath whatever came between. The
// textures A, B, A therefore need three batches.
UiRenderer::Batch& UiRenderer::NextBatch(const Texture* texture, const RenderTexture* renderTexture) {
  if (open_ && open_->material.mainTexture.get() == texture && open_->renderTexture == renderTexture) return *open_;
  // Batches are pooled and their meshes refilled, so new ones are made only when a flush needs
  // more than before.
  if (usedBatches_ == batches_.size()) {
    Batch batch;
    batch.mesh = std::make_unique<Mesh>("UiBatch");
    batch.material.lit = false;
    batch.material.blend = BlendMode::Alpha;
    // Depth is neither tested nor written, so the order of drawing alone decides what lies on top.
    batch.material.depthTest = false;
    batch.material.depthWrite = false;
    batch.material.renderQueue = render_queue::kOverlay;
    batches_.push_back(std::move(batch));
  }
  Batch& batch = batches_[usedBatches_++];
  batch.mesh->vertices.clear();
  batch.mesh->indices.clear();
  batch.renderTexture = renderTexture;
  // The texture is not set here. The caller has to put it in the material before asking again,
  // because the comparison above reads it from there.
  open_ = &batch;
  return batch;
}

void UiRenderer::Flush(RenderDevice& device) {
  for (size_t i = 0; i < usedBatches_; ++i) {
    Batch& batch = batches_[i];
    if (batch.mesh->indices.empty()) continue;
    // The mesh object is reused with new contents, and the raised version is what tells the device
    // to refresh its copy.
    batch.mesh->MarkChanged();
    DrawCommand command;
    command.mesh = batch.mesh.get();
    command.material = &batch.material;
    command.renderTexture = batch.renderTexture;
    device.Draw(command);
    ++drawCalls_;
  }
  // Returns the batches to the pool and closes the open one, so the next view starts a batch of
  // its own.
  usedBatches_ = 0;
  open_ = nullptr;
}

namespace {

// Pixels per side of the squares the picture is copied in.
constexpr int kPictureTile = 16;
// Pixels per side of the cells opaque parts are gathered in.
constexpr int kOpaqueCell = 4;

// `area` holds min x, min y, max x, max y. Areas that merely touch along an edge do not overlap.
bool Overlaps(const Vec4& area, const Vec2& min, const Vec2& max) {
  return min.x < area.z && max.x > area.x && min.y < area.w && max.y > area.y;
}

}  // namespace

void UiRenderer::Collect(const Canvas& canvas, Frame& frame) {
  Mesh& geometry_ = frame.geometry;
  graphics_.clear();
  canvas.GetGraphics(graphics_);
  for (const Graphic* graphic : graphics_) {
    // The cameras' colours have already been scaled for this graphic; drawing it as well would
    // darken the screen twice.
    if (graphic == foldedVeil_) continue;
    const RenderTexture* target = nullptr;
    // The entry shares ownership of its texture, so the texture stays alive until the frame is
    // cleared, even if the graphic lets go of it.
    std::shared_ptr<Texture> keep;
    if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      const FontPtr font = text->font ? text->font : Font::Default();
      if (!font) continue;
      keep = font->atlas();
    } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
      target = raw->renderTexture.get();
      // A render target takes precedence over a plain texture, and the entry then holds no
      // texture.
      if (!target) keep = raw->texture;
    } else if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      if (image->sprite) keep = image->sprite->texture;
    }
    const auto firstVertex = static_cast<uint32_t>(geometry_.vertices.size());
    const auto firstIndex = static_cast<uint32_t>(geometry_.indices.size());
    AppendGraphic(*graphic, geometry_);
    const auto vertexCount = static_cast<uint32_t>(geometry_.vertices.size()) - firstVertex;
    const auto indexCount = static_cast<uint32_t>(geometry_.indices.size()) - firstIndex;
    if (indexCount == 0) continue;
    // The bounds start inside out so that the first vertex sets them. They and the hash stay at
    // these starting values unless Fingerprint runs, and entries are not live until Classify says
    // so.
    frame.entries.push_back(Entry{graphic, std::move(keep), target, firstVertex, vertexCount, firstIndex, indexCount,
                                  Vec2(math::kInfinity), Vec2(-math::kInfinity), kHashSeed, false});
  }
}

// Only a frame that may keep a picture needs to know where each graphic lies
// and whether it changed.
void UiRenderer::Fingerprint(Frame& frame) {
  const Mesh& geometry = frame.geometry;
  for (Entry& entry : frame.entries) {
    for (uint32_t i = entry.firstVertex; i < entry.firstVertex + entry.vertexCount; ++i) {
      const Vec3& p = geometry.vertices[i].position;
      entry.min = glm::min(entry.min, Vec2(p));
      entry.max = glm::max(entry.max, Vec2(p));
    }
    // The same vertices sampling the same texture picture draw the same pixels.
    entry.hash = HashBytes(entry.hash, &geometry.vertices[entry.firstVertex], entry.vertexCount * sizeof(Vertex));
    for (uint32_t i = entry.firstIndex; i < entry.firstIndex + entry.indexCount; ++i) {
      // Indices are hashed relative to the graphic's first vertex. Otherwise a graphic would seem
      // changed whenever an earlier one gained or lost vertices: 40, 41, 42 from first vertex 40
      // hash as 0, 1, 2.
      entry.hash = HashValue(entry.hash, geometry.indices[i] - entry.firstVertex);
    }
    entry.hash = HashValue(entry.hash, entry.texture ? entry.texture->id() : 0);
    // The id alone would miss pixels edited in place; MarkChanged raises the version and so
    // changes the hash.
    entry.hash = HashValue(entry.hash, entry.texture ? entry.texture->version() : 0u);
    entry.hash = HashValue(entry.hash, entry.renderTexture);
  }
}

// With `all` set the live flags are ignored, as for camera canvases, which are never classified.
// Otherwise the entries whose flag equals `live` are drawn, in their original order.
void UiRenderer::DrawEntries(RenderDevice& device, const Frame& frame, bool live, bool all) {
  const Mesh& geometry_ = frame.geometry;
  for (const Entry& entry : frame.entries) {
    if (!all && entry.live != live) continue;
    Batch& batch = NextBatch(entry.texture.get(), entry.renderTexture);
    // Set after NextBatch, which compares the open batch's texture with that of the next entry.
    batch.material.mainTexture = entry.texture;
    Mesh& mesh = *batch.mesh;
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), geometry_.vertices.begin() + entry.firstVertex,
                         geometry_.vertices.begin() + entry.firstVertex + entry.vertexCount);
    for (uint32_t i = entry.firstIndex; i < entry.firstIndex + entry.indexCount; ++i) {
      // Moves the index from the frame's vertices to the batch's: with first vertex 40 and 8
      // vertices already in the batch, 42 becomes 10.
      mesh.indices.push_back(geometry_.indices[i] - entry.firstVertex + base);
    }
  }
  // Flushing here keeps the entries within the view or picture that is open now.
  Flush(device);
}

// Sorts the overlay entries into live and kept ones, and returns a signature of the kept ones. It
// needs the bounds and hashes from Fingerprint.
uint64_t UiRenderer::Classify(int screenWidth, int screenHeight) {
  ++overlayFrame_;
  liveAreas_.clear();
  // The screen size is part of the signature, so a resize makes an earlier picture unusable even
  // if no graphic changed.
  uint64_t kept = HashValue(HashValue(kHashSeed, screenWidth), screenHeight);
  pictureStats_.liveGraphics = pictureStats_.keptGraphics = 0;
  for (Entry& entry : overlays_.entries) {
    // Remembers for each graphic its hash and the frame in which that hash first appeared. A
    // graphic seen for the first time thus counts as changed in this frame.
    auto [it, added] = seen_.try_emplace(entry.graphic, Seen{entry.hash, overlayFrame_});
    if (!added && it->second.hash != entry.hash) it->second = Seen{entry.hash, overlayFrame_};
    // A camera's picture changes without its quad changing.
    entry.live = it->second.frame == overlayFrame_ || entry.renderTexture != nullptr;
    // What lies over a live graphic is drawn after it, so it is live too.
    for (size_t i = 0; !entry.live && i < liveAreas_.size(); ++i) entry.live = Overlaps(liveAreas_[i], entry.min, entry.max);
    if (entry.live) {
      // Added in drawing order, so an entry is compared just with live graphics beneath it, and
      // being live passes on to whatever lies above.
      liveAreas_.emplace_back(entry.min.x, entry.min.y, entry.max.x, entry.max.y);
      ++pictureStats_.liveGraphics;
    } else {
      // Identity, content and order all enter the signature, so swapping two kept graphics changes
      // it too.
      kept = HashValue(HashValue(kept, entry.graphic), entry.hash);
      ++pictureStats_.keptGraphics;
    }
  }
  // Graphics gone for a while are forgotten.
  if (overlayFrame_ % 120 == 0) {
    // The stored frame is that of the last change, so a graphic that has stood still for long
    // looks old as well. It must also be absent from the entries before it is forgotten, or it
    // would return as new and turn live.
    for (auto it = seen_.begin(); it != seen_.end();) {
      it = overlayFrame_ - it->second.frame > 120 && !std::any_of(overlays_.entries.begin(), overlays_.entries.end(), [&](const Entry& e) {
        return e.graphic == it->first;
      }) ? seen_.erase(it) : std::next(it);
    }
  }
  return kept;
}

// Estimates whether laying the picture fills less than drawing the kept graphics. It also leaves
// the kind of each tile in tileMask_, which BuildPictureTiles reads, so it has to run even when
// its answer is ignored.
bool UiRenderer::WeighPicture(int screenWidth, int screenHeight) {
  // Rounded up, so a partial tile at the edge counts: a height of 1080 gives 68 rows, the last one
  // 8 pixels high.
  const int columns = (screenWidth + kPictureTile - 1) / kPictureTile;
  const int rows = (screenHeight + kPictureTile - 1) / kPictureTile;
  // 0: nothing kept there, 1: kept graphics, 2: every pixel opaque.
  tileMask_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
  const auto tileAt = [&](int x, int y) -> uint8_t& { return tileMask_[static_cast<size_t>(y) * columns + x]; };
  // Rounded down, so cells cut by the screen edge are left out. The opaque test below looks at
  // tiles wholly on screen, whose cells all exist.
  const int cellColumns = screenWidth / kOpaqueCell, cellRows = screenHeight / kOpaqueCell;
  opaqueCells_.assign(static_cast<size_t>(cellColumns) * static_cast<size_t>(cellRows), 0);
  // The fill of drawing the kept graphics and of laying their picture, in
  // pixels of a textured layer on a software rasteriser: a plain pixel
  // costs about half of one, a row copied as memory next to nothing.
  constexpr double kPlainPixel = 0.5, kCopiedPixel = 0.1;
  double drawnFill = 0.0, laidFill = 0.0;
  for (const Entry& entry : overlays_.entries) {
    if (entry.live) continue;
    const double weight = entry.texture || entry.renderTexture ? 1.0 : kPlainPixel;
    // Each triangle's tiles, so that a text marks its letters rather than its box.
    const std::vector<Vertex>& vertices = overlays_.geometry.vertices;
    const std::vector<uint32_t>& indices = overlays_.geometry.indices;
    // Walks the entry's indices three at a time, one triangle per turn.
    for (uint32_t i = entry.firstIndex; i + 2 < entry.firstIndex + entry.indexCount; i += 3) {
      Vec2 lo(math::kInfinity), hi(-math::kInfinity);
      for (uint32_t k = i; k < i + 3; ++k) {
        lo = glm::min(lo, Vec2(vertices[indices[k]].position));
        hi = glm::max(hi, Vec2(vertices[indices[k]].position));
      }
      // A pixel of margin for rounding.
      const int x0 = std::clamp(static_cast<int>(std::floor(lo.x)) - 1, 0, screenWidth - 1) / kPictureTile;
      // Clamping to the screen before dividing keeps the tile index inside the mask for triangles
      // that reach beyond the edge.
      const int y0 = std::clamp(static_cast<int>(std::floor(lo.y)) - 1, 0, screenHeight - 1) / kPictureTile;
      const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x)) + 1, 0, screenWidth - 1) / kPictureTile;
      const int y1 = std::clamp(static_cast<int>(std::ceil(hi.y)) + 1, 0, screenHeight - 1) / kPictureTile;
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) tileAt(x, y) = std::max<uint8_t>(tileAt(x, y), 1);
      }
      const Vec2 a(vertices[indices[i]].position), b(vertices[indices[i + 1]].position),
          c(vertices[indices[i + 2]].position);
      // Half the absolute cross product of two sides is the triangle's area. One with legs of 10
      // and 20 adds 100 with a texture and 50 without; overlapping triangles add up, as each is
      // filled in turn.
      drawnFill += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5 * weight;
    }
    // Where an opaque graphic lies the picture is opaque, whatever is drawn after it.
    Vec4 areas[2];
    const int count = OpaqueScreenAreas(*entry.graphic, areas);
    for (int i = 0; i < count; ++i) {
      // The low side rounds up and the high side down, so that just cells covered whole are
      // marked. An area from 5 to 23 marks cells 2 to 4, which are pixels 8 to 20.
      const int cx0 = std::max(0, static_cast<int>(std::ceil(areas[i].x / kOpaqueCell)));
      const int cy0 = std::max(0, static_cast<int>(std::ceil(areas[i].y / kOpaqueCell)));
      const int cx1 = std::min(cellColumns, static_cast<int>(std::floor(areas[i].z / kOpaqueCell)));
      const int cy1 = std::min(cellRows, static_cast<int>(std::floor(areas[i].w / kOpaqueCell)));
      // An area too small to hold a whole cell gives a negative width, which becomes 0.
      for (int y = cy0; y < cy1; ++y) std::fill_n(opaqueCells_.begin() + y * cellColumns + cx0, std::max(0, cx1 - cx0), 1);
    }
  }
  // A whole tile inside the screen whose cells are all opaque is copied rather than blended.
  constexpr int kCellsPerTile = kPictureTile / kOpaqueCell;
  for (int y = 0; (y + 1) * kPictureTile <= screenHeight; ++y) {
    for (int x = 0; (x + 1) * kPictureTile <= screenWidth; ++x) {
      // Cells from different graphics count together, so several opaque parts can cover a tile
      // between them.
      bool opaque = tileAt(x, y) != 0;
      for (int cy = 0; opaque && cy < kCellsPerTile; ++cy) {
        for (int cx = 0; opaque && cx < kCellsPerTile; ++cx) {
          opaque = opaqueCells_[(y * kCellsPerTile + cy) * cellColumns + x * kCellsPerTile + cx] != 0;
        }
      }
      if (opaque) tileAt(x, y) = 2;
    }
  }
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const uint8_t kind = tileAt(x, y);
      if (kind == 0) continue;
      const int width = std::min((x + 1) * kPictureTile, screenWidth) - x * kPictureTile;
      const int height = std::min((y + 1) * kPictureTile, screenHeight) - y * kPictureTile;
      // A whole blended tile costs 256 and an opaque one 25.6; tiles cut by the screen edge count
      // with the pixels they have on it.
      laidFill += (kind == 2 ? kCopiedPixel : 1.0) * width * height;
    }
  }
  return laidFill < drawnFill;
}

// Turns the tile kinds into what is laid each frame: one mesh for blended tiles and a list of
// rectangles for opaque ones. The mask must come from WeighPicture with the same screen size,
// because the row length is worked out again here.
void UiRenderer::BuildPictureTiles(int screenWidth, int screenHeight) {
  const int columns = (screenWidth + kPictureTile - 1) / kPictureTile;
  const int rows = (screenHeight + kPictureTile - 1) / kPictureTile;
  const auto tileAt = [&](int x, int y) { return tileMask_[static_cast<size_t>(y) * columns + x]; };
  // One quad per run of blended tiles along a row (the picture is kept upside
  // down); opaque runs become rectangles, grown upwards while the row above
  // has the same run.
  pictureTiles_.Clear();
  pictureOpaque_.clear();
  pictureBlended_.clear();
  const Vec2 size(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns;) {
      const uint8_t kind = tileAt(x, y);
      int end = x;
      while (end < columns && tileAt(end, y) == kind) ++end;
      const int px0 = x * kPictureTile, px1 = std::min(end * kPictureTile, screenWidth);
      const int py0 = y * kPictureTile, py1 = std::min((y + 1) * kPictureTile, screenHeight);
      if (kind == 1) {
        const Vec2 p0(static_cast<float>(px0), static_cast<float>(py0));
        const Vec2 p1(static_cast<float>(px1), static_cast<float>(py1));
        // Positions count from the bottom while v runs the other way, so the bottom of the screen
        // reads v = 1 and the top v = 0.
        AppendQuad(pictureTiles_, Mat4(1.0f), p0, p1, Vec2(p0.x / size.x, 1.0f - p0.y / size.y),
                   Vec2(p1.x / size.x, 1.0f - p1.y / size.y), Color(1.0f));
        // Kept beside the mesh so that PictureClearOf can test these areas without reading
        // vertices.
        pictureBlended_.push_back(PixelRect{px0, py0, px1 - px0, py1 - py0});
      } else if (kind == 2) {
        // Rows are visited from the bottom up, so a rectangle ending at py0 with the same x and
        // width can grow by this row. Three equal rows of 16 become one rectangle 48 high.
        auto below = std::find_if(pictureOpaque_.begin(), pictureOpaque_.end(), [&](const PixelRect& r) {
          return r.x == px0 && r.width == px1 - px0 && r.y + r.height == py0;
        });
        if (below != pictureOpaque_.end()) {
          below->height += py1 - py0;
        } else {
          pictureOpaque_.push_back(PixelRect{px0, py0, px1 - px0, py1 - py0});
        }
      }
      x = end;
    }
  }
  pictureTiles_.MarkChanged();
}

// Whether the picture is in use this frame and leaves the given pixels untouched. Without a
// picture the answer is false, so it has meaning once PrepareOverlays has run.
bool UiRenderer::PictureClearOf(const PixelRect& rect) const {
  if (!copyPicture_) return false;
  const auto meets = [&rect](const PixelRect& r) { return r.Meets(rect); };
  return std::none_of(pictureOpaque_.begin(), pictureOpaque_.end(), meets) &&
         std::none_of(pictureBlended_.begin(), pictureBlended_.end(), meets);
}

bool UiRenderer::DrawsCanvasesWith(const Camera& camera) {
  Canvas::GetRootCanvases(canvases_);
  return std::any_of(canvases_.begin(), canvases_.end(), [&camera](const Canvas* canvas) {
    return canvas->drawsWithCamera() && canvas->worldCamera.get() == &camera;
  });
}

// Collects the overlays and decides whether this frame copies their kept picture, takes it anew or
// draws everything. Render makes this call itself if it has not been made, and the results wait in
// members until Render's overlay pass.
void UiRenderer::PrepareOverlays(RenderDevice& device, int screenWidth, int screenHeight) {
  pictureStats_ = PictureStats{};
  copyPicture_ = false;
  pictureInStill_ = false;
  overlaysPrepared_ = true;
  overlaysBegun_ = CollectCanvases(nullptr, overlays_);
  if (!overlaysBegun_ || !keepsPicture || !device.CanKeepUiPicture()) {
    // Forgetting the picture here means it is taken afresh once keeping is possible again, rather
    // than trusted after frames that were not compared.
    pictureTaken_ = false;
    pictureStats_.liveGraphics = static_cast<int>(overlays_.entries.size());
    return;
  }
  Fingerprint(overlays_);
  const uint64_t kept = Classify(screenWidth, screenHeight);
  // For graphics that appear and then stand still, the first frame has them all live, the second
  // gives a new signature, and the third finds it repeated and may take the picture.
  const bool steady = kept == lastKeptSignature_;
  lastKeptSignature_ = kept;
  // A picture taken earlier stays usable while the kept graphics match it, whatever the live ones
  // do.
  bool copy = pictureTaken_ && pictureSignature_ == kept && pictureStats_.keptGraphics > 0;
  // Taken once the kept graphics have stayed the same two frames running,
  // unless laying the picture would fill more than drawing them does.
  const bool declined = weighsPicture && declinedSignature_ == kept;
  if (!copy && steady && pictureStats_.keptGraphics > 0 && !declined) {
    // Cleared first, because the tiles are about to be rewritten and the device may refuse to
    // begin a picture; the old one must not be copied with the new tiles.
    pictureTaken_ = false;
    // Weighed even when the result is not asked for, since BuildPictureTiles needs the mask it
    // fills.
    const bool pays = WeighPicture(screenWidth, screenHeight);
    if (weighsPicture && !pays) {
      // Remembered so that the same set of graphics is not weighed again in the following frames.
      declinedSignature_ = kept;
    } else {
      BuildPictureTiles(screenWidth, screenHeight);
      if (device.BeginUiPicture(PixelView(screenWidth, screenHeight))) {
        // Draws just the kept entries; the live ones are drawn over the picture in Render.
        DrawEntries(device, overlays_, false, false);
        device.EndUiPicture();
        pictureTaken_ = true;
        pictureSignature_ = kept;
        pictureStats_.retaken = copy = true;
      }
    }
  }
  pictureStats_.declined = !copy && weighsPicture && declinedSignature_ == kept && pictureStats_.keptGraphics > 0;
  if (!copy) {
    // Without a picture all entries are drawn, so the counts report them as live even where
    // Classify found them unchanged.
    pictureStats_.liveGraphics = static_cast<int>(overlays_.entries.size());
    pictureStats_.keptGraphics = 0;
    return;
  }
  copyPicture_ = true;
}

// Returns the factor for the cameras' colours, or 1 when nothing can be folded. Black with alpha a
// drawn over a colour leaves 1 - a of it, so a veil of alpha 0.4 gives 0.6. The first visible
// overlay graphic settles the answer, because a veil above another graphic would have to darken
// that one too.
float UiRenderer::FoldVeil(int screenWidth, int screenHeight) {
  foldedVeil_ = nullptr;
  Canvas::GetRootCanvases(canvases_);
  // A camera's canvas on the screen would lie under the veil, and UI colours are not scaled.
  for (const Canvas* canvas : canvases_) {
    // A canvas whose camera draws into a texture is no obstacle, as it is not on the screen
    // beneath the veil.
    if (canvas->drawsWithCamera() && !canvas->worldCamera->targetTexture) return 1.0f;
  }
  for (const Canvas* canvas : canvases_) {
    if (canvas->drawsWithCamera()) continue;
    graphics_.clear();
    canvas->GetGraphics(graphics_);
    for (const Graphic* graphic : graphics_) {
      const Color color = graphic->drawColor();
      if (color.a <= 0.0f) continue;  // draws nothing
      const auto* image = dynamic_cast<const Image*>(graphic);
      RectTransform* rectTransform = graphic->rectTransform();
      if (!image || image->sprite || image->type == Image::Type::Filled || !rectTransform) return 1.0f;
      // A veil of another colour adds light of its own, which scaling the cameras' colours cannot
      // reproduce.
      if (color.r != 0.0f || color.g != 0.0f || color.b != 0.0f) return 1.0f;
      // Untextured, so a quad: it covers the screen when its corners lie outside it, square to it.
      const Mat4 toWorld = rectTransform->localToWorldMatrix();
      const Rect rect = rectTransform->rect();
      const Vec3 lo(toWorld * Vec4(rect.min(), 0.0f, 1.0f));
      const Vec3 hi(toWorld * Vec4(rect.max(), 0.0f, 1.0f));
      const bool square = toWorld[0][1] == 0.0f && toWorld[1][0] == 0.0f;
      // The smaller corner must be at or below 0 and the larger at or beyond the screen size on
      // both axes. A strip left uncovered would otherwise be darkened as well.
      if (!square || std::min(lo.x, hi.x) > 0.0f || std::min(lo.y, hi.y) > 0.0f ||
          std::max(lo.x, hi.x) < static_cast<float>(screenWidth) ||
          std::max(lo.y, hi.y) < static_cast<float>(screenHeight)) {
        return 1.0f;
      }
      foldedVeil_ = graphic;
      return 1.0f - std::min(color.a, 1.0f);
    }
  }
  return 1.0f;
}

// Refills the frame with the canvases of one camera, or with the overlays when the camera is null.
// The result says whether such a canvas exists, even if it has no graphics to draw.
bool UiRenderer::CollectCanvases(const Camera* camera, Frame& frame) {
  frame.Clear();
  Canvas::GetRootCanvases(canvases_);
  bool any = false;
  for (const Canvas* canvas : canvases_) {
    const bool withCamera = canvas->drawsWithCamera();
    if (camera ? (!withCamera || canvas->worldCamera.get() != camera) : withCamera) continue;
    any = true;
    Collect(*canvas, frame);
  }
  return any;
}

// Draws the canvases of one camera, or the overlays when `camera` is null. Camera calls may come
// between PrepareOverlays and the overlay pass, because they collect into a frame of their own.
void UiRenderer::Render(RenderDevice& device, const Camera* camera, int screenWidth, int screenHeight) {
  drawCalls_ = 0;
  if (!camera && !overlaysPrepared_) PrepareOverlays(device, screenWidth, screenHeight);
  // A camera pass leaves the preparation standing; the overlay pass uses it up, so the next frame
  // prepares again.
  overlaysPrepared_ = camera != nullptr && overlaysPrepared_;
  if (camera ? !CollectCanvases(camera, cameraCanvases_) : !overlaysBegun_) return;
  // Canvases are laid out in screen pixels; a camera's canvas covers that camera's area.
  ViewSetup view = PixelView(screenWidth, screenHeight);
  if (camera && camera->targetTexture) {
    // A camera drawing into a texture lays its canvases out in that texture's pixels, not the
    // screen's.
    view = PixelView(camera->targetTexture->width(), camera->targetTexture->height());
    view.target = camera->targetTexture.get();
  }
  device.BeginView(view, LightingSetup{});
  if (camera) {
    DrawEntries(device, cameraCanvases_, true, true);
    return;
  }
  // Spent along with the veil, so neither carries over into a later frame.
  overlaysBegun_ = false;
  foldedVeil_ = nullptr;
  if (!copyPicture_) {
    DrawEntries(device, overlays_, true, true);
    return;
  }
  if (pictureInStill_) {
    pictureStats_.inStill = true;
  } else {
    device.DrawUiPicture(pictureTiles_, pictureOpaque_);
    // Counts one call for the mesh of blended tiles and one for each opaque rectangle.
    drawCalls_ += 1 + static_cast<int>(pictureOpaque_.size());
  }
  pictureStats_.copied = true;
  // Drawing the live entries last keeps the order right, since Classify made whatever overlaps a
  // live graphic from above live too.
  DrawEntries(device, overlays_, true, false);
}

}  // namespace engine
