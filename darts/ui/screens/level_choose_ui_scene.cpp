/*
 * Drives the mode choice window, whose panel slides in while the mode buttons follow one by one.
 * The window it came from decides the side and the order of the buttons, and the window it goes to
 * decides where it leaves. The laid-out button positions are recorded once on awake and serve as
 * the targets of each later entrance and reset. A tap stores the chosen mode in the game frame
 * before the next window or the battle opens, so both find it there.
 */
#include "darts/ui/screens/level_choose_ui_scene.h"

#include "darts/core/game_frame.h"
#include "engine/tween/tweens.h"

namespace Ovrant::Darts::GameLogic::UI {

void LevelChooseUIScene::OnAwake()
{
    RecordSlidePositions();
    modesShowPos.clear();
    modesStartPos.clear();
    // A null entry still gets a position, which keeps the three vectors in step, because the same
    // index reads all of them later.
    for (const auto& mode : modesTrans) {
        const engine::Vec2 laidOut = mode ? mode->anchoredPosition() : engine::Vec2(0.0f);
        modesShowPos.push_back(laidOut);
        modesStartPos.push_back(laidOut);
    }
}

void LevelChooseUIScene::SetStartX(float x)
{
    windowStartPos.x = x;
    // Only x changes, so each button slides along its own laid-out height.
    for (engine::Vec2& start : modesStartPos)
        start.x = x;
}

void LevelChooseUIScene::BeforeEnterWindow()
{
    const EUISceneEnum previous = PreviousFullWindow();
    if (previous == EUISceneEnum::MainUIScene) {
        enterFromRight = true;
        SetStartX(offsetPos);
    } else if (previous == EUISceneEnum::DifficultyChooseUIScene) {
        // Coming back from the difficulty choice mirrors the entrance. After any other window, the
        // side and start positions of the last entrance stay in force.
        enterFromRight = false;
        SetStartX(-offsetPos);
    }
}

engine::Routine LevelChooseUIScene::PlayEnter()
{
    engine::Sequence enter = engine::NewSequence();
    if (engine::RectTransform* panel = canvasTrans.get()) {
        PlacePanel(windowStartPos);
        enter.Insert(0.0f, engine::TweenAnchorPos(panel, windowShowPos, windowEnterDuration).SetEase(windowEnterType));
    }
    const int count = static_cast<int>(modesTrans.size());
    for (int k = 0; k < count; ++k) {
        // Entering from the left runs the row backwards. With six buttons, k = 0 picks index 5 at
        // 0.2 s and k = 5 picks index 0 at 1.2 s, which ends at 1.5 s with the default timings. A
        // null button leaves its time slot empty.
        const int index = enterFromRight ? k : count - 1 - k;
        engine::RectTransform* mode = modesTrans[index].get();
        if (!mode)
            continue;
        // A tween left from an earlier entrance would pull the button away from the start position
        // set next.
        engine::KillTweensOf(mode);
        mode->set_anchoredPosition(modesStartPos[index]);
        enter.Insert(static_cast<float>(k + 1) * modesEnterDelay,
                     engine::TweenAnchorPos(mode, modesShowPos[index], modesEnterDuration).SetEase(modeEnterEase));
    }
    co_await enter;
}

engine::Routine LevelChooseUIScene::EnterAnimation() { return PlayEnter(); }

engine::Routine LevelChooseUIScene::RevertAnimation() { return PlayEnter(); }

void LevelChooseUIScene::BeforeLeaveWindow()
{
    const EUISceneEnum next = NextFullWindow();
    if (next == EUISceneEnum::MainUIScene)
        windowLeavePos.x = offsetPos;
    else if (next == EUISceneEnum::DifficultyChooseUIScene)
        windowLeavePos.x = -offsetPos;
}

engine::Routine LevelChooseUIScene::ExitAnimation() { return SlidePanel(windowShowPos, windowLeavePos, windowLeaveType); }

void LevelChooseUIScene::ResetState()
{
    PlacePanel(windowShowPos);
    for (size_t i = 0; i < modesTrans.size(); ++i) {
        if (engine::RectTransform* mode = modesTrans[i].get()) {
            // The kill has to come first, or a running tween would move the button again after it
            // is placed.
            engine::KillTweensOf(mode);
            mode->set_anchoredPosition(modesShowPos[i]);
        }
    }
}

// --- buttons -------------------------------------------------------------------------

void LevelChooseUIScene::ChooseVersusMode(Core::EGameMode mode)
{
    // A tap during loading must not change the mode under the battle being loaded.
    if (BattleLoading())
        return;
    PlayTap();
    if (Core::GameFrame* frame = Frame())
        frame->SetGameMode(mode);
    OpenWindow(EUISceneEnum::DifficultyChooseUIScene);
}

void LevelChooseUIScene::ChooseBattle301() { ChooseVersusMode(Core::EGameMode::Battle_301); }
void LevelChooseUIScene::ChooseBattle501() { ChooseVersusMode(Core::EGameMode::Battle_501); }
void LevelChooseUIScene::ChooseCountup() { ChooseVersusMode(Core::EGameMode::CountUp); }
void LevelChooseUIScene::ChooseCriket() { ChooseVersusMode(Core::EGameMode::Criket); }
void LevelChooseUIScene::ChooseAroundTheClock() { ChooseVersusMode(Core::EGameMode::AroundTheClock); }

void LevelChooseUIScene::ChoosePractice()
{
    Core::GameFrame* frame = Frame();
    if (!frame || BattleLoading())
        return;
    PlayTap();
    // Mode and difficulty are both set before the load, since the difficulty window that otherwise
    // follows a mode choice is skipped.
    frame->SetGameMode(Core::EGameMode::Practice);
    frame->SetDifficulty(Core::EDifficulty::Easy);
    frame->LoadBattle();
}

void LevelChooseUIScene::Back()
{
    PlayTap();
    CloseWindow();
}

}  // namespace Ovrant::Darts::GameLogic::UI
