/*
 * Runs the home window: its slides, its coin display, its pulsing prompt and the buttons that open
 * other windows or call the platform bridge. Purchases and videos are answered later through
 * delegates on the bridge, which lead back to the handlers at the end. Those handlers change the
 * profile first and refresh the display afterwards. Whether ads are removed decides the height of
 * the bottom row and whether the remove-ads button can be pressed, and both are checked again each
 * time the window enters.
 */
#include "darts/ui/screens/main_ui_scene.h"

#include "common/util.h"
#include "darts/core/game_const_define.h"
#include "darts/core/game_frame.h"
#include "darts/ui/screens/coin_shop_ui_scene.h"
#include "darts/ui/screens/store_purchases.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Darts::GameLogic::UI {

using Ovrant::Common::SDKManager;
using Ovrant::Common::Utility::Util;

void MainUIScene::OnAwake()
{
    RecordSlidePositions();
    // Kept as the row's home, because DropBottomPanel overwrites the height and BeforeEnterWindow
    // needs the original to put it back.
    if (bottomPanel)
        initPos = bottomPanel->anchoredPosition();
}

void MainUIScene::InitialzeData()
{
    if (engine::Text* prompt = startTxt.get()) {
        // Full opacity is set before the tween starts, so the pulse runs between 1 and fadeAlpha.
        // With the defaults it takes 2 s down to 0.5 and 2 s back. A tween that is still active is
        // restarted, so two never fade the same text.
        prompt->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        if (textFadeTweener.IsActive())
            textFadeTweener.Restart(true);
        else
            textFadeTweener = engine::TweenFade(prompt, fadeAlpha, fadeDuraiton).SetLoops(-1, engine::LoopType::Yoyo);
    }
    RefreshButton();
}

void MainUIScene::BeforeEnterWindow()
{
    const EUISceneEnum previous = PreviousFullWindow();
    // The mode choice lies to the right of this window, so coming back from it means entering from
    // the left. With no previous window the recorded start position stays.
    if (previous != EUISceneEnum::None)
        windowStartPos.x = previous == EUISceneEnum::LevelChooseUIScene ? -offsetPos : offsetPos;
    if (engine::RectTransform* panel = bottomPanel.get()) {
        if (SDKManager::AdRemoved())
            DropBottomPanel();
        else
            panel->set_anchoredPosition(initPos);
    }
    RefreshButton();
    ShowCoins();
}

engine::Routine MainUIScene::EnterAnimation() { return SlidePanel(windowStartPos, windowShowPos, windowEnterType); }

void MainUIScene::BeforeLeaveWindow()
{
    windowLeavePos.x = NextFullWindow() == EUISceneEnum::LevelChooseUIScene ? -offsetPos : offsetPos;
}

engine::Routine MainUIScene::ExitAnimation() { return SlidePanel(windowShowPos, windowLeavePos, windowLeaveType); }

// Returns from the side it last left to, as BeforeLeaveWindow stored it in windowLeavePos.
engine::Routine MainUIScene::RevertAnimation() { return SlidePanel(windowLeavePos, windowShowPos, windowEnterType); }

void MainUIScene::ResetState() { PlacePanel(windowShowPos); }

void MainUIScene::RefreshButton()
{
    if (engine::Button* button = removeAdsBtn.get())
        button->set_interactable(!SDKManager::AdRemoved());
}

void MainUIScene::DropBottomPanel()
{
    // Only the height changes; x is read back from the panel, so repeated calls have no further
    // effect.
    if (engine::RectTransform* panel = bottomPanel.get())
        panel->set_anchoredPosition(engine::Vec2(panel->anchoredPosition().x, 0.0f));
}

void MainUIScene::ShowCoins()
{
    Core::GameFrame* frame = Frame();
    // Without a frame or a profile the label keeps its last text.
    if (coinText && frame && frame->playerProfile())
        coinText->set_text(Util::FormatGold(frame->playerProfile()->Gold()));
}

// --- buttons -------------------------------------------------------------------------

void MainUIScene::StartGame()
{
    PlayTap();
    OpenWindow(EUISceneEnum::LevelChooseUIScene);
}

void MainUIScene::Shop() { OpenWindow(EUISceneEnum::ShopUIScene); }

void MainUIScene::OnClickCoin()
{
    PlayTap();
    OpenWindow(EUISceneEnum::CoinShopUIScene);
}

void MainUIScene::OptionMenu() { OpenWindow(EUISceneEnum::OptionUIScene); }

void MainUIScene::Rate() { OpenWindow(EUISceneEnum::CommentUIScene); }

void MainUIScene::Statistics()
{
    PlayTap();
    OpenWindow(EUISceneEnum::StatsUIScene);
}

void MainUIScene::RemoveAds()
{
    if (SDKManager* bridge = SDKManager::GetInstance()) {
        // The answer can come long after the tap, when this window may be gone. The handlers
        // therefore hold a Ref and check it before each call instead of capturing this.
        engine::Ref<MainUIScene> self(this);
        // Assigning replaces whatever handler was set before, and the options window uses the same
        // two delegates for restoring. The window that asked last receives the answer, whichever
        // product it concerns.
        bridge->onPaySuccessDelegate = [self](const std::string& s) {
            if (MainUIScene* window = self.get())
                window->OnPaySuccess(s);
        };
        bridge->onPayFailedDelegate = [self](const std::string& s) {
            if (MainUIScene* window = self.get())
                window->OnPayFailed(s);
        };
    }
    SDKManager::Buy(Core::GameConstDefine::removeAdItemString);
}

void MainUIScene::OnWatchVideo()
{
    // Checked before the delegate is touched, so a refused request leaves the current handler in
    // place.
    if (!SDKManager::IsVedioAble()) {
        ShowToast("Video is not available");
        return;
    }
    if (SDKManager* bridge = SDKManager::GetInstance()) {
        engine::Ref<MainUIScene> self(this);
        // Set before the video starts, so that a success finds its handler.
        bridge->onVideoSuccessDelegate = [self] {
            if (MainUIScene* window = self.get())
                window->OnVideoSuccess();
        };
    }
    SDKManager::PlayVedio();
}

// --- bridge handlers -----------------------------------------------------------------

void MainUIScene::OnPaySuccess(const std::string& s)
{
    // A pack answered again pays nothing, so it says nothing either.
    if (CoinShopUIScene::CoinsOf(s) == 0 || StorePurchases::WouldGrant(s))
        ShowToast("purchase success");
    // The answer may be to a coin pack or a dart bought before the remove-ads
    // request; it is granted all the same.
    const StorePurchases::Grant grant = StorePurchases::PaySuccess(s);
    // Only a grant that paid coins changes the balance shown here.
    if (grant.coins > 0)
        ShowCoins();
    DropBottomPanel();
    RefreshButton();
}

void MainUIScene::OnPayFailed(const std::string& s) { StorePurchases::PayFailed(s); }

void MainUIScene::OnVideoSuccess()
{
    Core::GameFrame* frame = Frame();
    if (!frame)
        return;
    const int32_t reward = frame->Configuration().watchVideoGold;
    ShowToast("reward " + std::to_string(reward) + " coins!");
    if (auto* profile = frame->playerProfile())
        profile->GainGold(reward);
    // Comes after GainGold, so the label shows the new balance.
    ShowCoins();
}

}  // namespace Ovrant::Darts::GameLogic::UI
