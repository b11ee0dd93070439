/*
 * Drives both battle windows through the same cycle. On entry each asks whether a native ad is
 * ready, records the answer in readyToShowNative and picks its panels by it; once entered, the ad
 * is placed over nativeImg; on leaving, the ad is hidden and the banner comes back. The flag ties
 * these steps together, so it has to be settled before the later callbacks run. The buttons act
 * through the game frame, which resumes, retries or exits the battle, and through the UI manager
 * for the way home.
 */
#include "darts/ui/screens/battle_windows.h"

#include <string>

#include "common/ui/ui_manager.h"
#include "common/util.h"
#include "darts/audio/audio_manager.h"
#include "darts/battle/battle_base.h"
#include "darts/core/game_frame.h"
#include "darts/core/stored_count.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/native_ad_rect.h"
#include "platform/page_param.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Darts::GameLogic::UI {

using Ovrant::Common::EPageParam;
using Ovrant::Common::SDKManager;
using Ovrant::Common::UI::UIManager;
using Ovrant::Common::Utility::Util;
using EUISceneEnum = UIManager::EUISceneEnum;

namespace {

Core::GameFrame* Frame() { return Core::GameFrame::Instance(); }

Battle::BattleBase* CurrentBattle()
{
    Core::GameFrame* frame = Frame();
    return frame ? frame->CurrentBattle() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// The ad is positioned by the placeholder's own rect transform, so moving or resizing that image
// in the layout moves the ad. Without a placeholder no ad is requested.
void ShowNativeOver(const engine::Ref<engine::Image>& placeholder)
{
    if (engine::Image* image = placeholder.get())
        SDKManager::PlayNative(Ovrant::Common::NativeRectOf(*image->rectTransform()));
}

void HideNativeShowBanner()
{
    SDKManager::HideNative();
    SDKManager::ShowBanner();
}

// The game frame leaves the battle; the home window takes the screen.
void LeaveToMainMenu()
{
    if (Core::GameFrame* frame = Frame())
        frame->ExitBattle();
    if (UIManager* manager = UIManager::Instance())
        manager->ShowUIWindow(EUISceneEnum::MainUIScene, true);
}

}  // namespace

// --- pause -------------------------------------------------------------------------

void PauseUIScene::BeforeEnterWindow()
{
    // Reset on each entry, because an ad that was ready last time may not be now, and both later
    // callbacks trust this flag alone.
    readyToShowNative = false;
    if (SDKManager::IsNativeAble()) {
        readyToShowNative = true;
        SDKManager::HideBanner();
        SetShown(pausePanel, false);
        SetShown(pauseNativePanel, true);
    } else {
        SetShown(pausePanel, true);
        SetShown(pauseNativePanel, false);
    }
    SDKManager::ShowInterstitial(EPageParam::pause);
}

void PauseUIScene::AfterEnterWindow()
{
    if (readyToShowNative)
        ShowNativeOver(nativeImg);
}

void PauseUIScene::BeforeLeaveWindow()
{
    if (readyToShowNative)
        HideNativeShowBanner();
}

void PauseUIScene::Resume()
{
    if (Battle::BattleBase* battle = CurrentBattle())
        battle->ResumeGame();
    CloseWindow();
}

void PauseUIScene::NewGame()
{
    // The pause window goes first, then the battle restarts, so the new match does not begin
    // underneath it.
    CloseWindow();
    if (Core::GameFrame* frame = Frame())
        frame->RetryBattle();
}

void PauseUIScene::Exit()
{
    // Called without looking at readyToShowNative, so the banner is requested here even when the
    // pause showed its normal panel.
    HideNativeShowBanner();
    CloseWindow();
    LeaveToMainMenu();
}

// --- result ------------------------------------------------------------------------

int32_t ResultUIScene::Reward(const Core::GameConfiguration& configuration, Core::EDifficulty difficulty, bool won)
{
    return configuration.MatchReward(difficulty, won);
}

void ResultUIScene::BeforeEnterWindow()
{
    Core::GameFrame* frame = Frame();
    const Battle::BattleBase* battle = CurrentBattle();
    if (!frame || !battle)
        return;
    const bool won = battle->PlayerWin;
    if (frame->audioManager)
        frame->audioManager->PlaySound2D(won ? Darts::Common::Audio::AudioManager::SFX_WIN
                                             : Darts::Common::Audio::AudioManager::SFX_LOSE,
                                         1.0f);
    // This figure is for the texts only. CollectMatchReward takes no amount; the profile settles
    // the payment by itself.
    const int32_t reward = Reward(frame->Configuration(), battle->Difficulty, won);
    // The coins were owed since the match was recorded; the window shows the
    // match's reward and pays it once, however often it enters.
    if (auto* profile = frame->playerProfile())
        profile->CollectMatchReward();
    for (const auto& text : coinText)
        if (text)
            text->set_text("+" + Util::FormatGold(reward));
    // ChoosePanels can only raise the flag, so it is cleared here first; otherwise an ad shown
    // after one match would count as ready after the next.
    readyToShowNative = false;
    ChoosePanels(won);
    ShowMatchStats(frame->GetGameMode(), battle->GetMatchStats());
    RequestFullScreenAd(won);
}

// Leaves one of the four panels active and turns the other three off, since a window entered again
// may still show the last outcome. For example, a win with no native ad ready gives !native &&
// won, so only playerWinPanel is shown.
void ResultUIScene::ChoosePanels(bool won)
{
    const bool native = SDKManager::IsNativeAble();
    if (native) {
        readyToShowNative = true;
        SDKManager::HideBanner();
    }
    SetShown(playerWinPanel, !native && won);
    SetShown(playerLosePanel, !native && !won);
    SetShown(playerWinPanelNative, native && won);
    SetShown(playerLosePanelNative, native && !won);
}

// Each interstitial requested here adds one to a stored count; once the count reaches
// fullScreenCountToVideo, a video takes the interstitial's place and the count returns to 0. With
// a limit of 3, three results raise the count from 0 to 3 and the fourth plays the video. If no
// video is ready at that point, interstitials go on and the count keeps growing, so the video
// comes at the first result that finds one.
void ResultUIScene::RequestFullScreenAd(bool won)
{
    if (SDKManager::AdRemoved())
        return;
    Core::GameFrame* frame = Frame();
    auto* profile = frame ? frame->playerProfile() : nullptr;
    if (!profile)
        return;
    if (SDKManager::IsVedioAble() && profile->FullScreenWatchCnt() >= frame->Configuration().fullScreenCountToVideo) {
        profile->FullScreenWatchCnt(0);
        // The bridge keeps the last handler registered. Without this empty one, a handler left by
        // the coin shop would credit its coins for the forced video.
        if (SDKManager* bridge = SDKManager::GetInstance())
            bridge->onVideoSuccessDelegate = [] {};
        SDKManager::PlayVedio();
        return;
    }
    SDKManager::ShowInterstitial(won ? EPageParam::success : EPageParam::fail);
    // A count read from the store may stand at the top already; it stays there.
    const int32_t count = profile->FullScreenWatchCnt();
    profile->FullScreenWatchCnt(Core::SaturatingAdd(count, 1));
}

void ResultUIScene::AfterEnterWindow()
{
    if (readyToShowNative)
        ShowNativeOver(nativeImg);
}

void ResultUIScene::AfterLeaveWindow()
{
    if (readyToShowNative)
        HideNativeShowBanner();
}

void ResultUIScene::GotoHome()
{
    HideNativeShowBanner();
    LeaveToMainMenu();
}

void ResultUIScene::Retry()
{
    CloseWindow();
    if (UIManager* manager = UIManager::Instance())
        manager->HideCurrentFullCoverWindow();
    // Closing the result revealed the loading window for that moment, and a
    // loading window finding a native ad ready takes the banner away; the
    // match played again gets it back.
    HideNativeShowBanner();
    if (Core::GameFrame* frame = Frame())
        frame->RetryBattle();
}

}  // namespace Ovrant::Darts::GameLogic::UI
