#pragma once
// The rating prompt: asks the player to rate the game in the store. Opened
// from the main menu, or at the end of a match in place of the result
// window, which then follows whichever button closes the prompt.

#include "common/ui/ui_window.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {
class RectTransform;
}

namespace Ovrant::Darts::GameLogic::UI {

class CommentUIScene : public Common::UI::UIWindow {
 public:
  engine::Ref<engine::RectTransform> windowPanel;
  float showDuraiton = 0.3f;
  engine::Ease showType = engine::Ease::OutBack;
  engine::Ease leaveType = engine::Ease::InBack;
  float hideScale = 0.3f;

  engine::Routine EnterAnimation() override;
  engine::Routine ExitAnimation() override;
  void ResetState() override;

  void Rate();
  void Close();

 private:
  engine::Routine ScalePanel(float from, float to, engine::Ease ease);
  void ShowResultAfterMatch();
};

}  // namespace Ovrant::Darts::GameLogic::UI
