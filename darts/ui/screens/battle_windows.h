#pragma once
// The two windows over a running battle: the pause window (resume, restart,
// leave) and the result window, which pays the match reward, shows the win
// or loss panel and offers retry or home. Both host a native advertisement
// in place of their normal panel when the host has one ready, and both
// request an interstitial.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ui/ui_window.h"
#include "darts/core/game_enums.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::Core {
class GameConfiguration;
}

namespace Ovrant::Darts::GameLogic::Battle {
struct MatchStats;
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

    // The match's figures for both sides, in a table beside the win or loss panel
    // (result_match_stats.cpp).
    struct StatLine {
        std::string label;
        std::string player;
        std::string computer;
    };
    static constexpr size_t kStatLines = 8;
    // The figures a rule set is judged by, at most kStatLines.
    static std::vector<StatLine> MatchStatLines(Core::EGameMode mode, const Battle::MatchStats& stats);
    engine::Ref<engine::RectTransform> matchStatsPanel;
    // Where the table goes beside the normal panels and beside the native-ad ones.
    engine::Vec2 matchStatsPos{0.0f};
    engine::Vec2 matchStatsNativePos{0.0f};
    float matchStatsNativeScale = 1.0f;
    // The table's height without rows, and each row's.
    float matchStatsBaseHeight = 0.0f;
    float matchStatsRowPitch = 0.0f;
    std::array<engine::Ref<engine::GameObject>, kStatLines> statRows;
    std::array<engine::Ref<engine::Text>, kStatLines> statLabels;
    std::array<engine::Ref<engine::Text>, kStatLines> statPlayer;
    std::array<engine::Ref<engine::Text>, kStatLines> statComputer;
    void ShowMatchStats(Core::EGameMode mode, const Battle::MatchStats& stats);

private:
    void ChoosePanels(bool won);
    void RequestFullScreenAd(bool won);
};

}  // namespace Ovrant::Darts::GameLogic::UI
