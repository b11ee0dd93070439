/*
 * Sets up a coin balance text and, in each late update, picks the largest whole font size up to
 * the designed one at which its line fits the rectangle.
 */
#include "content/windows/coin_amount.h"

#include <algorithm>
#include <cmath>

#include "content/windows/popup_kit.h"
#include "darts/ui/screens/coin_balance_text.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/font.h"

namespace Ovrant::Darts::Content::Windows {

void FitTextWidth::Fit() {
  auto* text = GetComponent<engine::Text>();
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!text || !rect || designSize <= 0) return;
  const float width = rect->rect().width;
  // The stored width starts at -1, so the first fit with a real width is never skipped. A later
  // change of designSize or font alone does not trigger a new fit.
  if (text->text() == fitted_ && width == fittedWidth_) return;
  fitted_ = text->text();
  fittedWidth_ = width;
  const std::shared_ptr<engine::Font> font = text->font ? text->font : engine::Font::Default();
  const float needed = font ? font->MeasureLine(fitted_, static_cast<float>(designSize)) : 0.0f;
  int size = designSize;
  // Measured at the design size, not the current one, so the text can grow back. With size 44,
  // width 274 and a needed width of 400, the result is floor(30.14) = 30.
  if (needed > width && width > 0.0f)
    size = std::max(1, static_cast<int>(std::floor(static_cast<float>(designSize) * width / needed)));
  text->fontSize = size;
}

engine::Text* AddCoinAmount(engine::GameObject* object, int fontSize, const engine::Color& color,
                            engine::TextAnchor alignment) {
  engine::Text* text = AddText(object, "0", fontSize, color, alignment);
  object->AddComponent<GameLogic::UI::CoinBalanceText>();
  object->AddComponent<FitTextWidth>()->designSize = fontSize;
  return text;
}

}  // namespace Ovrant::Darts::Content::Windows
