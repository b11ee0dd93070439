#pragma once
// A TrueType font baked into an alpha atlas, and the text layout that turns a
// string into textured quads. Sizes are in the caller's units: glyph metrics
// are stored at the bake size and scaled by fontSize / bakeSize.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Font {
 public:
  struct Glyph {
    uint32_t codepoint = 0;
    Vec2 uvMin{0.0f}, uvMax{0.0f};
    // Quad corners relative to the pen on the baseline, y up, at bake size.
    Vec2 quadMin{0.0f}, quadMax{0.0f};
    float advance = 0.0f;
  };

  // Reads and bakes a font file; null (with an error logged) when it cannot.
  static std::shared_ptr<Font> Load(const std::string& path, float bakeSize = 64.0f);
  // The game's font, DejaVu Sans, loaded once from beside the build.
  static std::shared_ptr<Font> Default();
  // Starts baking the default font on a thread of its own, so that the first
  // text waits for less of it (a start that opens a window meanwhile).
  static void BakeDefaultAhead();
  // Where Default() looks for the font file.
  static std::string DefaultPath();

  float bakeSize() const { return bakeSize_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative
  float lineGap() const { return lineGap_; }
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  const TexturePtr& atlas() const { return atlas_; }
  // The glyph for a codepoint, or the replacement glyph when it was not baked.
  const Glyph& Find(uint32_t codepoint) const;

  // Width of one line at fontSize.
  float MeasureLine(std::string_view utf8, float fontSize) const;

 private:
  Font() = default;
  float bakeSize_ = 64.0f;
  float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
  TexturePtr atlas_;
  std::vector<Glyph> glyphs_;  // sorted by codepoint
};

using FontPtr = std::shared_ptr<Font>;

struct TextLayout {
  float fontSize = 32.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  Vec2 rectMin{0.0f}, rectMax{0.0f};  // box the text is aligned in, y up
  float lineSpacing = 1.0f;
  bool wrap = false;  // break lines at spaces to fit the box width
  Color color{1.0f};
  float z = 0.0f;
};

// Appends the glyph quads of `utf8` to `mesh`, one line per '\n', '\r' or "\r\n".
void AppendText(Mesh& mesh, const Font& font, std::string_view utf8, const TextLayout& layout);

// Next codepoint of a UTF-8 string; advances `pos`. Bad bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view utf8, size_t& pos);

}  // namespace engine
