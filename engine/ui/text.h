#pragma once
// A text drawn in its rectangle: a string, a size in canvas units, an
// alignment inside the rectangle and the graphic's colour. A null font
// means the game's default font.

#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text : public Graphic {
 public:
  Text() = default;
  Text(const Text& other) = default;
  ENGINE_CLONEABLE(Text)

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }

  std::shared_ptr<Font> font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  // Text wider than the rectangle wraps onto further lines when set.
  bool wrap = true;

 private:
  std::string text_;
};

}  // namespace engine
