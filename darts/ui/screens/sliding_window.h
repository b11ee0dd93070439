#pragma once
// The base of the menu windows whose panel slides in and out sideways: the
// slide's distance, duration and eases, the three panel positions and the
// slide itself, and the few calls every screen makes (the game frame, the
// tap sound, the window manager's neighbours, opening another window).

#include "common/ui/ui_manager.h"
#include "common/ui/ui_window.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace Ovrant::Darts::GameLogic::Core {
class GameFrame;
}

namespace Ovrant::Darts::GameLogic::UI {

class SlidingWindow : public Common::UI::UIWindow {
public:
    using EUISceneEnum = Common::UI::UIManager::EUISceneEnum;

    // The panel that slides.
    engine::Ref<engine::RectTransform> canvasTrans;
    float offsetPos = 1000.0f;
    float windowEnterDuration = 0.3f;
    engine::Ease windowEnterType = engine::Ease::OutQuint;
    engine::Ease windowLeaveType = engine::Ease::InQuint;

    engine::Vec2 windowShowPos{0.0f};
    engine::Vec2 windowStartPos{0.0f};
    engine::Vec2 windowLeavePos{0.0f};

protected:
    // Show = where the panel is laid out; start and leave = the slide
    // distance to the right and to the left at the same height.
    void RecordSlidePositions();
    // Places the panel at `from` and slides it to `to`.
    engine::Routine SlidePanel(engine::Vec2 from, engine::Vec2 to, engine::Ease ease);
    void PlacePanel(engine::Vec2 position);

    static Core::GameFrame* Frame();
    // A battle is on its way: the choices that start one wait for nothing,
    // charge nothing and change nothing meanwhile.
    static bool BattleLoading();
    static void PlayTap();
    static void ShowToast(const std::string& message);
    static void OpenWindow(EUISceneEnum window);
    // The full-cover window shown before this one, and the one replacing it.
    static EUISceneEnum PreviousFullWindow();
    static EUISceneEnum NextFullWindow();
};

}  // namespace Ovrant::Darts::GameLogic::UI
