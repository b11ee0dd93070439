/*
 * Starts a match at a chosen difficulty, entered free, for coins or for a watched video. The
 * routes all store the difficulty in the game frame and then meet in StartBattle, so the frame has
 * to hold the choice before the battle is loaded. BattleLoading guards each route against a second
 * start while one is under way. The panel slides between positions recorded on creation, and the
 * next window decides which way it leaves.
 */
#include "darts/ui/screens/difficulty_choose_ui_scene.h"

#include <string>

#include "common/game_log.h"
#include "common/ui/ui_manager.h"
#include "common/util.h"
#include "darts/core/game_frame.h"
#include "engine/ui/text.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Darts::GameLogic::UI {

using Ovrant::Common::SDKManager;
using Ovrant::Common::Utility::Util;

void DifficultyChooseUIScene::OnAwake()
{
    // Done before the frame is checked, so the animations have their positions even if the fee
    // texts cannot be filled.
    RecordSlidePositions();
    Core::GameFrame* frame = Frame();
    if (!frame)
        return;
    const Core::GameConfiguration& configuration = frame->Configuration();
    if (normalGoldText)
        normalGoldText->set_text(std::to_string(configuration.normalPayGold));
    if (hardGoldText)
        hardGoldText->set_text(std::to_string(configuration.hardPayGold));
}

void DifficultyChooseUIScene::BeforeEnterWindow() { ShowCoins(); }

void DifficultyChooseUIScene::ShowCoins()
{
    Core::GameFrame* frame = Frame();
    if (coinText && frame && frame->playerProfile())
        coinText->set_text(Util::FormatGold(frame->playerProfile()->Gold()));
}

engine::Routine DifficultyChooseUIScene::EnterAnimation()
{
    return SlidePanel(windowStartPos, windowShowPos, windowEnterType);
}

// Picks the side ExitAnimation slides to, so it has to run before it. With offsetPos at 1000, x
// becomes 1000 on the way to the level choice and -1000 on the way to loading. Before other
// windows the previous value stays.
void DifficultyChooseUIScene::BeforeLeaveWindow()
{
    const EUISceneEnum next = NextFullWindow();
    if (next == EUISceneEnum::LevelChooseUIScene)
        windowLeavePos.x = offsetPos;
    else if (next == EUISceneEnum::LoadingUIScene)
        windowLeavePos.x = -offsetPos;
}

engine::Routine DifficultyChooseUIScene::ExitAnimation()
{
    return SlidePanel(windowShowPos, windowLeavePos, windowLeaveType);
}

engine::Routine DifficultyChooseUIScene::RevertAnimation() { return EnterAnimation(); }

void DifficultyChooseUIScene::ResetState() { PlacePanel(windowShowPos); }

// --- buttons -------------------------------------------------------------------------

void DifficultyChooseUIScene::StartBattle()
{
    if (Core::GameFrame* frame = Frame())
        frame->LoadBattle();
}

void DifficultyChooseUIScene::ChooseEasy()
{
    if (BattleLoading())
        return;
    PlayTap();
    if (Core::GameFrame* frame = Frame())
        frame->SetDifficulty(Core::EDifficulty::Easy);
    StartBattle();
}

void DifficultyChooseUIScene::ChoosePaid(Core::EDifficulty difficulty, int32_t fee)
{
    Core::GameFrame* frame = Frame();
    auto* profile = frame ? frame->playerProfile() : nullptr;
    // Tested before any coins are taken: a second tap while the battle loads would otherwise pay
    // the fee again.
    if (!profile || BattleLoading())
        return;
    // Having just the fee is enough: with a fee of 200, 200 coins enter and leave 0, while 199 are
    // refused with nothing taken.
    if (profile->Gold() < fee) {
        ShowToast("You don't have enough coins.");
        return;
    }
    profile->ConsumeGold(fee);
    // The text is rewritten straight after the payment, so the player sees the fee leave the
    // balance before the match loads.
    ShowCoins();
    PlayTap();
    frame->SetDifficulty(difficulty);
    StartBattle();
}

void DifficultyChooseUIScene::ChooseNormal()
{
    if (Core::GameFrame* frame = Frame())
        ChoosePaid(Core::EDifficulty::Normal, frame->Configuration().normalPayGold);
}

void DifficultyChooseUIScene::ChooseHard()
{
    if (Core::GameFrame* frame = Frame())
        ChoosePaid(Core::EDifficulty::Hard, frame->Configuration().hardPayGold);
}

void DifficultyChooseUIScene::WatchForFreeEntry(Core::EDifficulty difficulty)
{
    if (BattleLoading())
        return;
    // Without a video the method ends here, before the stored difficulty or the bridge's handler
    // is touched.
    if (!SDKManager::IsVedioAble()) {
        ShowToast("Video is not available");
        return;
    }
    // The success handler carries no difficulty, so the choice is stored before the video plays;
    // StartBattle then loads with whatever the frame holds.
    if (Core::GameFrame* frame = Frame())
        frame->SetDifficulty(difficulty);
    if (SDKManager* bridge = SDKManager::GetInstance()) {
        engine::Ref<DifficultyChooseUIScene> self(this);
        bridge->onVideoSuccessDelegate = [self] {
            if (DifficultyChooseUIScene* window = self.get())
                window->OnVideoSuccess();
        };
    }
    SDKManager::PlayVedio();
}

void DifficultyChooseUIScene::OnWatchNormal() { WatchForFreeEntry(Core::EDifficulty::Normal); }

void DifficultyChooseUIScene::OnWatchHard() { WatchForFreeEntry(Core::EDifficulty::Hard); }

void DifficultyChooseUIScene::OnVideoSuccess()
{
    // The free entry belongs to the choice still on screen: a video reported
    // after the player went on (into a match chosen another way, or back out)
    // would otherwise load a second match over the one in play.
    const Common::UI::UIManager* manager = Common::UI::UIManager::HasInstance() ? Common::UI::UIManager::Instance() : nullptr;
    if (BattleLoading() || !manager || manager->CurFullWindow() != this) {
        Common::GameLog::LogWarning("Free-entry video reported after its difficulty choice was left; no match started", this);
        return;
    }
    StartBattle();
}

void DifficultyChooseUIScene::Back()
{
    PlayTap();
    CloseWindow();
}

void DifficultyChooseUIScene::OnClickCoin() { OpenWindow(EUISceneEnum::CoinShopUIScene); }

}  // namespace Ovrant::Darts::GameLogic::UI
