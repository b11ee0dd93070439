#include "engine/render/font.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>

#include "engine/core/log.h"

#ifndef ENGINE_DEFAULT_FONT
#define ENGINE_DEFAULT_FONT "fonts/DejaVuSans.ttf"
#endif

namespace engine {
namespace {

constexpr int kAtlasSize = 1024;
constexpr uint32_t kReplacement = '?';
// A glyph's quad is at least this share of the bake size across: small text
// makes an 'i', an 'l' or a full stop narrower than a pixel, and a quad that
// covers no pixel centre draws nothing.
constexpr float kMinGlyphBox = 0.25f;

// Latin-1 covers the game's texts; the few extra signs are for scores and shop labels,
// and the typographic quotes for the help texts.
struct Range {
  uint32_t first;
  int count;
};
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2018, 8}, {0x2022, 1}, {0x2026, 1}, {0x00D7, 1}, {0x2605, 1}, {0xFFFD, 1}};

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string Font::DefaultPath() {
  if (const char* env = std::getenv("DARTS_FONT")) return env;
  return ENGINE_DEFAULT_FONT;
}

namespace {

// The default font's bake, run where it is first asked for: on its own
// thread when started ahead, else by the first Default() that waits on it.
// The path is read here, on the thread that asks: the environment is not
// for other threads to read while the window's set-up may change it.
std::shared_future<FontPtr>& DefaultBake(std::launch where) {
  static std::shared_future<FontPtr> bake =
      std::async(where, [path = Font::DefaultPath()] { return Font::Load(path); }).share();
  return bake;
}

}  // namespace

void Font::BakeDefaultAhead() { DefaultBake(std::launch::async); }

std::shared_ptr<Font> Font::Default() {
  static const std::shared_ptr<Font> font = DefaultBake(std::launch::deferred).get();
  return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path, float bakeSize) {
  const std::vector<unsigned char> data = ReadFile(path);
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Log::Error("Font not found or unreadable: " + path);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->bakeSize_ = bakeSize;
  const float scale = stbtt_ScaleForPixelHeight(&info, bakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  font->ascent_ = ascent * scale;
  font->descent_ = descent * scale;
  font->lineGap_ = gap * scale;

  std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  stbtt_pack_context pack;
  const float minBox = kMinGlyphBox * bakeSize;
  const int padding = std::max(2, static_cast<int>(std::ceil(minBox * 0.5f)));
  stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, padding, nullptr);
  stbtt_PackSetOversampling(&pack, 1, 1);
  std::vector<stbtt_packedchar> packed;
  for (const Range& range : kRanges) {
    packed.resize(packed.size() + static_cast<size_t>(range.count));
    if (!stbtt_PackFontRange(&pack, data.data(), 0, bakeSize, static_cast<int>(range.first), range.count,
                             &packed[packed.size() - static_cast<size_t>(range.count)])) {
      Log::Warning("Font atlas full; some glyphs are missing: " + path);
    }
  }
  stbtt_PackEnd(&pack);
  // Small glyphs' boxes widened into the clear room the packer leaves around
  // each (a texel short of the next glyph's ink); the quad grows by as much,
  // so the ink stays where it was.
  const auto widen = [&](unsigned short& low, unsigned short& high, float& offLow, float& offHigh) {
    const int size = high - low;
    if (size <= 0 || size >= minBox) return;
    const int grow = std::min(padding - 1, static_cast<int>(std::ceil((minBox - static_cast<float>(size)) * 0.5f)));
    low = static_cast<unsigned short>(low - grow);
    high = static_cast<unsigned short>(high + grow);
    offLow -= static_cast<float>(grow);
    offHigh += static_cast<float>(grow);
  };
  for (stbtt_packedchar& pc : packed) {
    widen(pc.x0, pc.x1, pc.xoff, pc.xoff2);
    widen(pc.y0, pc.y1, pc.yoff, pc.yoff2);
  }
  // The glyphs fill the top of the square from its first row: the texture
  // keeps only the rows in use (a power of two, for its mip levels), which
  // halves what the first text's upload costs.
  int usedRows = 1;
  for (const stbtt_packedchar& pc : packed) usedRows = std::max(usedRows, static_cast<int>(pc.y1));
  int rows = 1;
  while (rows < usedRows) rows *= 2;
  size_t next = 0;
  for (const Range& range : kRanges) {
    for (int i = 0; i < range.count; ++i) {
      const stbtt_packedchar& pc = packed[next++];
      Glyph g;
      g.codepoint = range.first + static_cast<uint32_t>(i);
      // The atlas is stored bottom row first, so flip v.
      g.uvMin = Vec2(pc.x0 / float(kAtlasSize), 1.0f - pc.y1 / float(rows));
      g.uvMax = Vec2(pc.x1 / float(kAtlasSize), 1.0f - pc.y0 / float(rows));
      g.quadMin = Vec2(pc.xoff, -pc.yoff2);
      g.quadMax = Vec2(pc.xoff2, -pc.yoff);
      g.advance = pc.xadvance;
      font->glyphs_.push_back(g);
    }
  }
  std::sort(font->glyphs_.begin(), font->glyphs_.end(),
            [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });

  font->atlas_ = std::make_shared<Texture>("FontAtlas", kAtlasSize, rows);
  std::vector<uint8_t>& px = font->atlas_->pixels();
  for (int y = 0; y < rows; ++y) {
    const unsigned char* row = &coverage[static_cast<size_t>(rows - 1 - y) * kAtlasSize];
    for (int x = 0; x < kAtlasSize; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * kAtlasSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = row[x];
    }
  }
  // The nearest mip level, filtered within it: text is drawn at about one
  // size, and blending two levels costs a software rasteriser a fifth more
  // for every glyph pixel.
  font->atlas_->filterMode = FilterMode::Mipmapped;
  font->atlas_->MarkChanged();
  return font;
}

const Font::Glyph& Font::Find(uint32_t codepoint) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                             [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
  if (it != glyphs_.end() && it->codepoint == codepoint) return *it;
  if (codepoint != kReplacement) return Find(kReplacement);
  return glyphs_.front();
}

float Font::MeasureLine(std::string_view utf8, float fontSize) const {
  const float scale = fontSize / bakeSize_;
  float width = 0.0f;
  for (size_t pos = 0; pos < utf8.size();) {
    const uint32_t c = NextCodepoint(utf8, pos);
    if (c == '\n' || c == '\r') break;
    width += Find(c).advance * scale;
  }
  return width;
}

uint32_t NextCodepoint(std::string_view s, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(pos);
  int extra = 0;
  uint32_t c = 0;
  if (b0 < 0x80) {
    ++pos;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  if (pos + extra >= s.size()) {  // truncated sequence
    pos = s.size();
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) {
      pos += i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  pos += extra + 1;
  return c;
}

namespace {

struct Line {
  std::string_view text;
  float width;
};

// Splits into lines at '\n', '\r' or "\r\n" and, when wrapping, at the last space that fits.
// Fills `lines`, whose storage the caller keeps from one text to the next.
void BreakLines(const Font& font, std::string_view text, float fontSize, bool wrap, float maxWidth,
                std::vector<Line>& lines) {
  lines.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\n\r", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(start, end - start);
    while (wrap && font.MeasureLine(para, fontSize) > maxWidth) {
      size_t cut = para.size();
      while (cut > 0) {
        cut = para.rfind(' ', cut - 1);
        if (cut == std::string_view::npos || cut == 0) break;
        if (font.MeasureLine(para.substr(0, cut), fontSize) <= maxWidth) break;
      }
      if (cut == std::string_view::npos || cut == 0) break;  // one long word: let it overflow
      lines.push_back({para.substr(0, cut), font.MeasureLine(para.substr(0, cut), fontSize)});
      para = para.substr(cut + 1);
    }
    lines.push_back({para, font.MeasureLine(para, fontSize)});
    if (end == text.size()) break;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

}  // namespace

void AppendText(Mesh& mesh, const Font& font, std::string_view utf8, const TextLayout& layout) {
  if (utf8.empty()) return;
  const float scale = layout.fontSize / font.bakeSize();
  const float boxWidth = layout.rectMax.x - layout.rectMin.x;
  // Every HUD text is laid out again when it changes: its lines go into
  // storage kept between calls rather than a new list each time.
  thread_local std::vector<Line> lines;
  BreakLines(font, utf8, layout.fontSize, layout.wrap, boxWidth, lines);
  const float lineStep = font.lineHeight() * scale * layout.lineSpacing;
  const float blockHeight = font.ascent() * scale - font.descent() * scale +
                            lineStep * static_cast<float>(lines.size() - 1);

  const int column = static_cast<int>(layout.anchor) % 3;  // left, centre, right
  const int row = static_cast<int>(layout.anchor) / 3;     // upper, middle, lower
  float top = layout.rectMax.y;
  if (row == 1) top = (layout.rectMin.y + layout.rectMax.y + blockHeight) * 0.5f;
  if (row == 2) top = layout.rectMin.y + blockHeight;
  float baseline = top - font.ascent() * scale;

  const Vec3 n(0.0f, 0.0f, -1.0f);
  for (const Line& line : lines) {
    float pen = layout.rectMin.x;
    if (column == 1) pen = (layout.rectMin.x + layout.rectMax.x - line.width) * 0.5f;
    if (column == 2) pen = layout.rectMax.x - line.width;
    for (size_t pos = 0; pos < line.text.size();) {
      const Font::Glyph& g = font.Find(NextCodepoint(line.text, pos));
      if (g.quadMax.x > g.quadMin.x) {
        const Vec2 p0 = Vec2(pen, baseline) + g.quadMin * scale;
        const Vec2 p1 = Vec2(pen, baseline) + g.quadMax * scale;
        const uint32_t a = mesh.AddVertex({{p0.x, p0.y, layout.z}, n, {g.uvMin.x, g.uvMin.y}, layout.color});
        const uint32_t b = mesh.AddVertex({{p1.x, p0.y, layout.z}, n, {g.uvMax.x, g.uvMin.y}, layout.color});
        const uint32_t c = mesh.AddVertex({{p1.x, p1.y, layout.z}, n, {g.uvMax.x, g.uvMax.y}, layout.color});
        const uint32_t d = mesh.AddVertex({{p0.x, p1.y, layout.z}, n, {g.uvMin.x, g.uvMax.y}, layout.color});
        mesh.AddQuad(a, b, c, d);
      }
      pen += g.advance * scale;
    }
    baseline -= lineStep;
  }
  mesh.MarkChanged();
}

}  // namespace engine
