#pragma once
// The difficulty choice of the versus-computer modes: Easy is free, Normal
// and Hard cost their entry fee in coins or a watched rewarded video.

#include <cstdint>

#include "darts/core/game_enums.h"
#include "darts/ui/screens/sliding_window.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::UI {

class DifficultyChooseUIScene : public SlidingWindow {
public:
    engine::Ref<engine::Text> normalGoldText;
    engine::Ref<engine::Text> hardGoldText;
    engine::Ref<engine::Text> coinText;
    // Laid out in the scene; the game leaves them as they are.
    engine::Ref<engine::GameObject> normalGoldSign;
    engine::Ref<engine::GameObject> hardGoldSign;
    engine::Ref<engine::Button> normalAdBtn;
    engine::Ref<engine::Button> hardAdBtn;
    engine::Ref<engine::Image> normalBtnImg;
    engine::Ref<engine::Image> hardBtnImg;
    float largeWidth = 788.0f;

    void OnAwake() override;
    void BeforeEnterWindow() override;
    engine::Routine EnterAnimation() override;
    void BeforeLeaveWindow() override;
    engine::Routine ExitAnimation() override;
    engine::Routine RevertAnimation() override;
    void ResetState() override;

    // Button operations.
    void ChooseEasy();
    void ChooseNormal();
    void ChooseHard();
    void OnWatchNormal();
    void OnWatchHard();
    void Back();
    void OnClickCoin();

    void OnVideoSuccess();

private:
    void ChoosePaid(Core::EDifficulty difficulty, int32_t fee);
    void WatchForFreeEntry(Core::EDifficulty difficulty);
    void ShowCoins();
    static void StartBattle();
};

}  // namespace Ovrant::Darts::GameLogic::UI
