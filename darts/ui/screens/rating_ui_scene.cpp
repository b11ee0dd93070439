/*
 * Shows the rating prompt, which grows in and shrinks out by scaling its panel. Both ways of
 * dismissing it close the window first and then, if a battle is current, open the result window.
 */
#include "darts/ui/screens/rating_ui_scene.h"

#include "common/ui/ui_manager.h"
#include "darts/core/game_frame.h"
#include "darts/core/player_profile.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/tweens.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Darts::GameLogic::UI {

using Common::SDKManager;
using Common::UI::UIManager;
using Core::GameFrame;

engine::Routine CommentUIScene::ScalePanel(float from, float to, engine::Ease ease) {
  if (!windowPanel) {
    // Waits one frame even without a panel, so the animation never completes within the call that
    // started it.
    co_await engine::NextFrame();
    co_return;
  }
  windowPanel->set_localScale(engine::Vec3(from));
  co_await engine::TweenScale(windowPanel.get(), to, showDuraiton).SetEase(ease);
}

engine::Routine CommentUIScene::EnterAnimation() { return ScalePanel(hideScale, 1.0f, showType); }
engine::Routine CommentUIScene::ExitAnimation() { return ScalePanel(1.0f, hideScale, leaveType); }

void CommentUIScene::ResetState() {
  // The exit leaves the panel at hideScale, so a reset has to bring back full size.
  if (windowPanel) windowPanel->set_localScale(engine::Vec3(1.0f));
}

void CommentUIScene::Rate() {
  SDKManager::Comment();
  if (GameFrame* frame = GameFrame::Instance()) {
    // Recorded as soon as the rating request is made; nothing here waits for its outcome.
    if (auto* profile = frame->playerProfile()) profile->RatedGame();
  }
  CloseWindow();
  ShowResultAfterMatch();
}

void CommentUIScene::Close() {
  CloseWindow();
  ShowResultAfterMatch();
}

// At the end of a match the prompt stands in front of the result window.
void CommentUIScene::ShowResultAfterMatch() {
  GameFrame* frame = GameFrame::Instance();
  // With no current battle, as when the prompt is opened from the home window, closing is all that
  // happens.
  if (!frame || !frame->CurrentBattle()) return;
  if (UIManager* manager = UIManager::Instance()) manager->ShowUIWindow(UIManager::EUISceneEnum::ResultUIScene, true);
}

}  // namespace Ovrant::Darts::GameLogic::UI
