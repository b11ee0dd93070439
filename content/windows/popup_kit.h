#pragma once
// The building blocks the shop, coin shop, options and rating windows are
// laid out with: rounded panels, buttons with a label, texts, a coin badge.
// Sizes and positions are canvas units of the 1080 x 1920 portrait layout.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Ovrant::Darts::Content::Windows {

namespace Palette {
inline const engine::Color kShade{0.0f, 0.0f, 0.0f, 0.62f};
inline const engine::Color kBackdrop{0.035f, 0.045f, 0.08f, 0.94f};
inline const engine::Color kPanel{0.09f, 0.11f, 0.19f, 1.0f};
inline const engine::Color kPanelEdge{0.32f, 0.38f, 0.58f, 1.0f};
inline const engine::Color kInset{0.04f, 0.05f, 0.1f, 1.0f};
inline const engine::Color kHeader{0.14f, 0.17f, 0.29f, 1.0f};
inline const engine::Color kGold{1.0f, 0.79f, 0.22f, 1.0f};
inline const engine::Color kGreen{0.2f, 0.68f, 0.33f, 1.0f};
inline const engine::Color kBlue{0.2f, 0.48f, 0.86f, 1.0f};
inline const engine::Color kRed{0.84f, 0.22f, 0.2f, 1.0f};
inline const engine::Color kGrey{0.34f, 0.37f, 0.45f, 1.0f};
inline const engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color kSoftText{0.8f, 0.84f, 0.93f, 1.0f};
inline const engine::Color kDarkText{0.12f, 0.08f, 0.02f, 1.0f};
}  // namespace Palette

engine::RectTransform* RectOf(engine::GameObject* object);

// An element anchored at one point of its parent.
engine::GameObject* Element(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                            engine::Vec2 size, engine::Vec2 position, engine::Vec2 pivot = engine::Vec2(0.5f));
// An element covering its parent, less `inset` on every side.
engine::GameObject* Stretched(const std::string& name, engine::Transform* parent, float inset = 0.0f);

// Pictures generated once per run: a rounded rectangle for nine-slicing, its
// outline, a disc.
engine::SpritePtr RoundedSprite();
engine::SpritePtr OutlineSprite();
engine::SpritePtr DiscSprite();
// A triangle pointing right (a play mark).
engine::SpritePtr PlaySprite();
// A rounded rectangle of its own colour, for pictures that swap (switches).
engine::SpritePtr MakeRoundedSprite(const char* name, const engine::Color& colour);

// A rounded plate that does not take touches.
engine::Image* AddPlate(engine::GameObject* object, const engine::Color& color);
engine::Image* AddOutline(engine::GameObject* object, const engine::Color& color);
// A flat colour (shades, bars) that does not take touches.
engine::Image* AddFill(engine::GameObject* object, const engine::Color& color);
engine::Text* AddText(engine::GameObject* object, std::string text, int fontSize, const engine::Color& color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool wrap = false);

// A rounded button with a drop edge and a label child named "Text".
struct LabelledButton {
  engine::GameObject* object = nullptr;
  engine::Button* button = nullptr;
  engine::Text* label = nullptr;
};
LabelledButton MakeButton(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 size,
                          engine::Vec2 position, const engine::Color& color, const std::string& text, int fontSize);

// A square button with a left-pointing chevron, for going back.
LabelledButton MakeBackButton(engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 position);

// A gold coin: a disc with a darker rim and a bright centre.
engine::GameObject* MakeCoinIcon(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, float size,
                                 engine::Vec2 position);

// Binds a click to a member of a window, skipped once the window is gone.
template <class Window>
void Bind(engine::Button* button, Window* window, void (Window::*operation)()) {
  engine::Ref<Window> target(window);
  button->onClick.AddListener([target, operation] {
    if (Window* live = target.get()) (live->*operation)();
  });
}

}  // namespace Ovrant::Darts::Content::Windows

namespace Ovrant::Darts::Content::Windows {

// Lays out its active children in centred rows of `columns`, one `pitch`
// apart, the first row at the top. Inactive children (templates, hidden
// buttons) take no place, so the rest stay centred.
class RowLayout : public engine::Behaviour {
 public:
  RowLayout() = default;
  RowLayout(const RowLayout& other) = default;
  ENGINE_CLONEABLE(RowLayout)

  int columns = 1;
  engine::Vec2 pitch{200.0f, 200.0f};

  void Arrange();
  void LateUpdate() override { Arrange(); }
};

// The game's layouts are made for 1080 x 1920; on a taller screen they
// spread to at most this height, centred, so that nothing drifts apart.
inline constexpr engine::Vec2 kLayoutMaxSize{1080.0f, 2160.0f};

// The part of a window its controls are laid out in: the screen less its
// unsafe edges (a notch), at most `maxSize` (0 on an axis: no limit),
// centred. `cover` must cover the canvas (the window or its sliding panel);
// backgrounds belong on `cover` itself so that they reach the screen's edges.
engine::Transform* SafeContent(engine::GameObject* cover, engine::Vec2 maxSize = kLayoutMaxSize);

// A bar's colour reaching past its sides and top to the screen's edges, for
// bars laid out in a SafeContent that is narrower than the screen or lies
// under a notch. Drawn behind the bar's children.
engine::Image* AddBleedFill(engine::GameObject* bar, const engine::Color& color);

// Lets a canvas hold the whole 1080 x 1920 layout on any screen shape.
void ExpandToFit(engine::Canvas* canvas);

// The scene of one window: an overlay canvas root (so that the scene shows
// on its own) holding the window object, which covers the screen. The
// window's object is built inactive and activated by FinishWindowScene, so
// the window's creation hook sees every reference the builder wired.
engine::GameObject* BeginWindowScene(const std::string& windowName);
void FinishWindowScene(engine::GameObject* window);

}  // namespace Ovrant::Darts::Content::Windows
