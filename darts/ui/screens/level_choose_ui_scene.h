#pragma once
// The mode choice: six mode buttons that slide in one after another behind
// the panel. A versus-computer mode leads on to the difficulty choice;
// Practice starts its battle at once, free and at Easy.

#include <vector>

#include "darts/core/game_enums.h"
#include "darts/ui/screens/sliding_window.h"

namespace Ovrant::Darts::GameLogic::UI {

class LevelChooseUIScene : public SlidingWindow {
public:
    float modesEnterDelay = 0.2f;
    float modesEnterDuration = 0.3f;
    engine::Ease modeEnterEase = engine::Ease::OutBack;
    // The mode buttons, in layout order.
    std::vector<engine::Ref<engine::RectTransform>> modesTrans;
    std::vector<engine::Vec2> modesShowPos;
    std::vector<engine::Vec2> modesStartPos;
    bool enterFromRight = false;

    void OnAwake() override;
    void BeforeEnterWindow() override;
    engine::Routine EnterAnimation() override;
    engine::Routine RevertAnimation() override;
    void BeforeLeaveWindow() override;
    engine::Routine ExitAnimation() override;
    void ResetState() override;

    // Button operations.
    void ChooseBattle301();
    void ChooseBattle501();
    void ChooseCountup();
    void ChooseCriket();
    void ChooseAroundTheClock();
    void ChoosePractice();
    void Back();

private:
    void ChooseVersusMode(Core::EGameMode mode);
    void SetStartX(float x);
    engine::Routine PlayEnter();
};

}  // namespace Ovrant::Darts::GameLogic::UI
