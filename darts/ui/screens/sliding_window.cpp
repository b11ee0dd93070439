/*
 * Moves a window's panel between three recorded positions and wraps the calls the menu screens
 * share. RecordSlidePositions has to run before the positions are used, while the panel still
 * stands where it was laid out; the screens then pass pairs of them to SlidePanel. The shared
 * calls look up the game frame or window manager each time and do nothing, or answer false or
 * None, when it is absent.
 */
#include "darts/ui/screens/sliding_window.h"

#include "darts/audio/audio_manager.h"
#include "darts/core/game_frame.h"
#include "engine/tween/tweens.h"

namespace Ovrant::Darts::GameLogic::UI {

using Common::UI::UIManager;
using Common::UI::UIWindow;

namespace {

SlidingWindow::EUISceneEnum EnumOf(const UIWindow* window)
{
    if (!window || !UIManager::HasInstance())
        return SlidingWindow::EUISceneEnum::None;
    return UIManager::Instance()->SceneNameToEnum(window->sceneName);
}

}  // namespace

void SlidingWindow::RecordSlidePositions()
{
    if (engine::RectTransform* panel = canvasTrans.get())
        windowShowPos = panel->anchoredPosition();
    // With offsetPos 1000 and a panel laid out at (0, 40), the slide starts at (1000, 40) and
    // leaves to (-1000, 40).
    windowStartPos = engine::Vec2(offsetPos, windowShowPos.y);
    windowLeavePos = engine::Vec2(-offsetPos, windowShowPos.y);
}

void SlidingWindow::PlacePanel(engine::Vec2 position)
{
    if (engine::RectTransform* panel = canvasTrans.get()) {
        // A slide still running would go on moving the panel and undo the position set here, so it
        // is stopped first.
        engine::KillTweensOf(panel);
        panel->set_anchoredPosition(position);
    }
}

engine::Routine SlidingWindow::SlidePanel(engine::Vec2 from, engine::Vec2 to, engine::Ease ease)
{
    engine::RectTransform* panel = canvasTrans.get();
    if (!panel) {
        // Without a panel the routine still lasts one frame and then ends, so whoever waits on it
        // can carry on.
        co_await engine::NextFrame();
        co_return;
    }
    // Also stops an earlier slide, which is why it comes before the new tween is made.
    PlacePanel(from);
    engine::Tween slide = engine::TweenAnchorPos(panel, to, windowEnterDuration).SetEase(ease);
    co_await slide;
}

Core::GameFrame* SlidingWindow::Frame() { return Core::GameFrame::Instance(); }

bool SlidingWindow::BattleLoading()
{
    const Core::GameFrame* frame = Frame();
    return frame != nullptr && frame->IsLoadingBattle();
}

void SlidingWindow::PlayTap()
{
    Core::GameFrame* frame = Frame();
    if (frame && frame->audioManager)
        frame->audioManager->PlaySound2D(Darts::Common::Audio::AudioManager::SFX_TAP, 1.0f);
}

void SlidingWindow::ShowToast(const std::string& message)
{
    if (Core::GameFrame* frame = Frame())
        frame->ShowMessage(message);
}

void SlidingWindow::OpenWindow(EUISceneEnum window)
{
    if (UIManager* manager = UIManager::Instance())
        manager->ShowUIWindow(window, true);
}

SlidingWindow::EUISceneEnum SlidingWindow::PreviousFullWindow()
{
    return UIManager::HasInstance() ? EnumOf(UIManager::Instance()->LastFullWindow()) : EUISceneEnum::None;
}

SlidingWindow::EUISceneEnum SlidingWindow::NextFullWindow()
{
    return UIManager::HasInstance() ? EnumOf(UIManager::Instance()->NextFullWindow()) : EUISceneEnum::None;
}

}  // namespace Ovrant::Darts::GameLogic::UI
