#pragma once
// Where a UI element ends up on the screen, in pixels from the bottom left,
// and the window manager's canvas that puts the windows there.

#include "common/ui/ui_manager.h"
#include "content/windows/popup_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"

namespace e2e_battle {

struct ScreenRect {
    float left, bottom, right, top;

    bool Contains(const ScreenRect& other, float slack = 0.5f) const
    {
        return other.left >= left - slack && other.bottom >= bottom - slack && other.right <= right + slack &&
               other.top <= top + slack;
    }
};

inline ScreenRect OnScreen(const engine::GameObject& element)
{
    const auto* rect = static_cast<const engine::RectTransform*>(element.transform());
    const engine::Rect local = rect->rect();
    const engine::Vec3 low = rect->TransformPoint(engine::Vec3(local.min(), 0.0f));
    const engine::Vec3 high = rect->TransformPoint(engine::Vec3(local.max(), 0.0f));
    return {low.x, low.y, high.x, high.y};
}

// The window manager on its canvas, as the main scene has it (the harness has none, and a
// manager made on demand lays its windows out on no screen).
inline void AddWindowManagerCanvas()
{
    engine::GameObject* ui = engine::GameObject::CreateUI("UIManager");
    auto* canvas = ui->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;
    Ovrant::Darts::Content::Windows::ExpandToFit(canvas);
    ui->AddComponent<Ovrant::Common::UI::UIManager>();
}

}  // namespace e2e_battle
