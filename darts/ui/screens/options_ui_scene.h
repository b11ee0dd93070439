#pragma once
// The options window: the music and sound switches, restoring purchases
// (iOS only) and the help section, three panels in one sliding frame: the
// options, the list of help topics, and one topic's title and text.

#include <string>

#include "common/ui/ui_window.h"
#include "darts/ui/screens/rules_text.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Ovrant::Common::UI {
class ToggleSwitcher;
}

namespace Ovrant::Darts::GameLogic::UI {

class OptionUIScene : public Common::UI::UIWindow {
 public:
  // A restored purchase of removed ads contains this anywhere.
  static constexpr const char* kRemoveAdsMark = "removeads";
  // A panel shown by a tap takes touches this long after: the panels change
  // at once, and the second tap of a double tap would press the button that
  // appears under the finger.
  static constexpr float kPanelSettleSeconds = 0.25f;

  engine::Ref<engine::GameObject> restoreIAPGo;
  engine::Ref<Common::UI::ToggleSwitcher> musicToggle;
  engine::Ref<Common::UI::ToggleSwitcher> sfxToggle;
  float offset = 1300.0f;
  float enterDuration = 0.5f;
  engine::Ref<engine::RectTransform> panelRectTrans;
  engine::Ease enterType = engine::Ease::OutQuint;
  engine::Ease leaveType = engine::Ease::InQuint;
  engine::Ref<engine::GameObject> optionPanel;
  engine::Ref<engine::GameObject> howToPlayPanel;
  engine::Ref<engine::GameObject> descriptionPanel;
  engine::Ref<engine::Text> descTitleTxt;
  engine::Ref<engine::Text> descriptionTxt;
  engine::Vec2 showPos{0.0f};
  engine::Vec2 hidePos{0.0f};

  void OnAwake() override;
  void BeforeEnterWindow() override;
  engine::Routine EnterAnimation() override;
  engine::Routine ExitAnimation() override;

  void OnBack();
  // The back key: from a help topic to the topic list, from the list to the
  // options, as the panels' own back buttons go. False on the options panel,
  // where back closes the window.
  bool StepBackAPanel();
  void OnMusicToggle();
  void OnSFXToggle();
  void OnRestoreIAP();
  void OnHelpButton();
  void OnHowToPlayBack();
  void OnHowToThrow();
  void OnX01Rules();
  void OnCountupRules();
  void OnCricketRules();
  void OnAroundTheClockRules();
  void OnDescriptionBack();
  void OnRestoreSuccess(const std::string& s);
  void OnRestoreFailed(const std::string& s);

  // The dart id of a restored dart purchase: the dart product id directly
  // followed by a decimal number (blanks and a sign allowed); false for any
  // other text.
  static bool ParseRestoredDart(const std::string& s, int& dartId);

 private:
  void ShowTopic(EHelpTopic topic);
  // Hides one panel and shows the other, which settles before it takes touches.
  void SwitchPanel(const engine::Ref<engine::GameObject>& hidden, const engine::Ref<engine::GameObject>& shown);
  engine::Routine Settle(engine::Ref<engine::CanvasGroup> group);
  engine::RoutineHandle settle_;
  void Toast(const std::string& message);
  engine::Routine Slide(engine::Vec2 from, engine::Vec2 to, engine::Ease ease);
};

}  // namespace Ovrant::Darts::GameLogic::UI
