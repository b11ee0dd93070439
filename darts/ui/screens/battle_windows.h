#pragma once
// The two windows over a running battle: the pause window (resume, restart,
// leave) and the result window, which pays the match reward, shows the win
// or loss panel and offers retry or home. Both host a native advertisement
// in place of their normal panel when the host has one ready, and both
// request an interstitial.

#include <array>
#include <cstdint>

#include "common/ui/ui_window.h"
#include "darts/core/game_enums.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::Core {
class GameConfiguration;
}

namespace Ovrant::Darts::GameLogic::UI {

class PauseUIScene : public Common::UI::UIWindow {
public:
    bool readyToShowNative = false;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> pauseNativePanel;
    engine::Ref<engine::Image> nativeImg;

    void BeforeEnterWindow() override;
    void AfterEnterWindow() override;
    void BeforeLeaveWindow() override;

    // Button operations.
    void Resume();
    void NewGame();
    void Exit();
};

class ResultUIScene : public Common::UI::UIWindow {
public:
    engine::Ref<engine::GameObject> playerWinPanel;
    engine::Ref<engine::GameObject> playerLosePanel;
    engine::Ref<engine::GameObject> playerWinPanelNative;
    engine::Ref<engine::GameObject> playerLosePanelNative;
    engine::Ref<engine::Image> nativeImg;
    // Every text that shows the reward.
    std::array<engine::Ref<engine::Text>, 4> coinText;
    bool readyToShowNative = false;

    // The coins a match pays: by difficulty (anything above Normal pays as
    // Hard) and outcome.
    static int32_t Reward(const Core::GameConfiguration& configuration, Core::EDifficulty difficulty, bool won);

    void BeforeEnterWindow() override;
    void AfterEnterWindow() override;
    void AfterLeaveWindow() override;

    // Button operations.
    void GotoHome();
    void Retry();

    // The forced video pays nothing.
    void OnVideoSuccess() {}

private:
    void ChoosePanels(bool won);
    void RequestFullScreenAd(bool won);
};

}  // namespace Ovrant::Darts::GameLogic::UI
