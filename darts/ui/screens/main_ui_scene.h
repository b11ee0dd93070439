#pragma once
// The home window: the player's coins, a pulsing start prompt, and the way
// to the mode choice, the shops, the options, the rating prompt, the
// remove-ads purchase and a rewarded video for coins.

#include <string>

#include "darts/ui/screens/sliding_window.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::UI {

class MainUIScene : public SlidingWindow {
public:
    engine::Ref<engine::Button> removeAdsBtn;
    engine::Ref<engine::Button> watchVideoBtn;
    engine::Ref<engine::Button> rateBtn;
    engine::Ref<engine::Text> coinText;
    // The bottom button row; it drops to the screen's edge once ads are gone.
    engine::Ref<engine::RectTransform> bottomPanel;
    engine::Ref<engine::Text> startTxt;
    float fadeAlpha = 0.5f;
    float fadeDuraiton = 2.0f;
    engine::Tween textFadeTweener;
    engine::Vec2 initPos{0.0f};

    void OnAwake() override;
    void InitialzeData() override;
    void BeforeEnterWindow() override;
    engine::Routine EnterAnimation() override;
    void BeforeLeaveWindow() override;
    engine::Routine ExitAnimation() override;
    engine::Routine RevertAnimation() override;
    void ResetState() override;
    void RefreshButton();

    // Button operations.
    void StartGame();
    void Shop();
    void OnClickCoin();
    void OptionMenu();
    void Rate();
    // The player's lifetime records.
    void Statistics();
    void RemoveAds();
    void OnWatchVideo();

    // Bridge handlers.
    void OnPaySuccess(const std::string& s);
    void OnPayFailed(const std::string& s);
    void OnVideoSuccess();

private:
    void DropBottomPanel();
    void ShowCoins();
};

}  // namespace Ovrant::Darts::GameLogic::UI
