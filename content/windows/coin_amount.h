#pragma once
// The text of a coin balance. A balance grows to ten digits and three
// commas ("2,147,483,647"), far wider than the few digits a badge is drawn
// around, so the text keeps itself inside its rectangle: at its designed
// size while the number fits, smaller once it would not.

#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace Ovrant::Darts::Content::Windows {

// Shrinks the font of the Text on its object so that the one line fits the
// rectangle's width, never above `designSize`. Measures again only when the
// text or the width has changed.
class FitTextWidth : public engine::Behaviour {
 public:
  FitTextWidth() = default;
  FitTextWidth(const FitTextWidth& other) : engine::Behaviour(other), designSize(other.designSize) {}
  ENGINE_CLONEABLE(FitTextWidth)

  int designSize = 0;

  void Fit();
  void LateUpdate() override { Fit(); }

 private:
  std::string fitted_;
  float fittedWidth_ = -1.0f;
};

// A balance text on `object` (the text's rectangle is the room it has),
// following the player's coins.
engine::Text* AddCoinAmount(engine::GameObject* object, int fontSize, const engine::Color& color,
                            engine::TextAnchor alignment);

}  // namespace Ovrant::Darts::Content::Windows
