/*
 * Runs the options window, which slides one frame holding three panels: the switches, the list of
 * help topics and a single topic. Moves between panels go through SwitchPanel, which shows the new
 * panel at once but lets it take touches only after a short wait. The switches write straight to
 * the audio manager. A restore goes out through the platform bridge, and its answer is sorted into
 * a pending purchase, removed ads or a dart.
 */
#include "darts/ui/screens/options_ui_scene.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "common/ui/toggle_switcher.h"
#include "darts/audio/audio_manager.h"
#include "darts/core/game_const_define.h"
#include "darts/core/game_frame.h"
#include "darts/core/player_profile.h"
#include "darts/ui/screens/store_purchases.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "platform/app_platform.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Darts::GameLogic::UI {

using Common::SDKManager;
using Core::GameConstDefine;
using Core::GameFrame;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Adds the group when the panel has none, so the result is never null and panels need no set-up in
// the scene.
engine::CanvasGroup* TouchGroupOf(engine::GameObject& panel) {
  engine::CanvasGroup* group = panel.GetComponent<engine::CanvasGroup>();
  return group ? group : panel.AddComponent<engine::CanvasGroup>();
}

Darts::Common::Audio::AudioManager* Audio() {
  GameFrame* frame = GameFrame::Instance();
  return frame ? frame->audioManager.get() : nullptr;
}

// The casts matter: std::isspace is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

void OptionUIScene::OnAwake() {
  if (panelRectTrans) {
    showPos = panelRectTrans->anchoredPosition();
    // The hidden x is an absolute -offset, not a distance from the shown position; the height is
    // shared, so the slide is purely horizontal.
    hidePos = engine::Vec2(-offset, showPos.y);
  }
  SetActive(restoreIAPGo, Common::AppPlatform::IsIOS());
  // Shown as stored, without raising the change events: a fresh install
  // keeps its switch keys absent until the player touches a switch.
  if (auto* audio = Audio()) {
    if (musicToggle) musicToggle->Set(audio->MusicOn(), false);
    if (sfxToggle) sfxToggle->Set(audio->SfxOn(), false);
  }
}

void OptionUIScene::BeforeEnterWindow() {
  // A settle cut short when the window last left is over: every panel takes
  // touches again (the window itself takes none until its slide ends).
  StopCoroutine(settle_);
  for (const auto* panel : {&optionPanel, &howToPlayPanel, &descriptionPanel}) {
    if (*panel) TouchGroupOf(**panel)->blocksRaycasts = true;
  }
  // The window opens on the options, even if it was closed while a help topic was showing.
  SetActive(optionPanel, true);
  SetActive(howToPlayPanel, false);
  SetActive(descriptionPanel, false);
}

void OptionUIScene::SwitchPanel(const engine::Ref<engine::GameObject>& hidden,
                                const engine::Ref<engine::GameObject>& shown) {
  SetActive(hidden, false);
  SetActive(shown, true);
  if (!shown) return;
  engine::CanvasGroup* group = TouchGroupOf(*shown);
  group->blocksRaycasts = false;
  // One settle runs at a time. If Help is tapped and back is pressed 0.1 s later, the topic list's
  // wait is dropped and that panel stays blocked while hidden. The options take touches 0.25 s
  // after the second switch, and the list gets a new wait when it is next shown.
  StopCoroutine(settle_);
  settle_ = StartCoroutine(Settle(engine::Ref<engine::CanvasGroup>(group)));
}

engine::Routine OptionUIScene::Settle(engine::Ref<engine::CanvasGroup> group) {
  co_await engine::WaitSeconds(kPanelSettleSeconds);
  // The panel may have been destroyed during the wait, hence the check.
  if (group) group->blocksRaycasts = true;
}

engine::Routine OptionUIScene::Slide(engine::Vec2 from, engine::Vec2 to, engine::Ease ease) {
  if (!panelRectTrans) {
    // Without a panel the routine still takes one frame, so a caller waiting for the slide does
    // not continue in the same call.
    co_await engine::NextFrame();
    co_return;
  }
  panelRectTrans->set_anchoredPosition(from);
  co_await engine::TweenAnchorPos(panelRectTrans.get(), to, enterDuration).SetEase(ease);
}

engine::Routine OptionUIScene::EnterAnimation() { return Slide(hidePos, showPos, enterType); }
engine::Routine OptionUIScene::ExitAnimation() { return Slide(showPos, hidePos, leaveType); }

void OptionUIScene::OnBack() { CloseWindow(); }

bool OptionUIScene::StepBackAPanel() {
  // Tested from the deepest panel outwards. Using the panels' own back handlers gives the back key
  // the same settle wait as a tap.
  if (descriptionPanel && descriptionPanel->activeSelf()) {
    OnDescriptionBack();
    return true;
  }
  if (howToPlayPanel && howToPlayPanel->activeSelf()) {
    OnHowToPlayBack();
    return true;
  }
  return false;
}

void OptionUIScene::OnMusicToggle() {
  // Copies the switch's state to the audio manager, the reverse of what OnAwake does. OnAwake sets
  // the switches without raising events, so opening the window does not end up here.
  if (auto* audio = Audio(); audio && musicToggle) audio->MusicOn(musicToggle->isOn());
}

void OptionUIScene::OnSFXToggle() {
  if (auto* audio = Audio(); audio && sfxToggle) audio->SfxOn(sfxToggle->isOn());
}

void OptionUIScene::OnRestoreIAP() {
  SDKManager* bridge = SDKManager::GetInstance();
  if (!bridge) return;
  engine::Ref<OptionUIScene> self(this);
  // Both delegates are in place before the restore is requested. They hold a checked Ref because
  // the answer may arrive after this window is gone.
  bridge->onPaySuccessDelegate = [self](const std::string& s) {
    if (self) self->OnRestoreSuccess(s);
  };
  bridge->onPayFailedDelegate = [self](const std::string& s) {
    if (self) self->OnRestoreFailed(s);
  };
  SDKManager::RestoreProduct();
}

void OptionUIScene::OnHelpButton() { SwitchPanel(optionPanel, howToPlayPanel); }

void OptionUIScene::OnHowToPlayBack() { SwitchPanel(howToPlayPanel, optionPanel); }

void OptionUIScene::ShowTopic(EHelpTopic topic) {
  SwitchPanel(howToPlayPanel, descriptionPanel);
  // The texts follow the switch without a wait in between, so the previous topic is not seen in
  // the newly shown panel.
  const HelpTopic& help = GetHelpTopic(topic);
  if (descTitleTxt) descTitleTxt->set_text(std::string(help.title));
  if (descriptionTxt) descriptionTxt->set_text(std::string(help.text));
}

void OptionUIScene::OnHowToThrow() { ShowTopic(EHelpTopic::HowToThrow); }
void OptionUIScene::OnX01Rules() { ShowTopic(EHelpTopic::X01Rules); }
void OptionUIScene::OnCountupRules() { ShowTopic(EHelpTopic::CountupRules); }
void OptionUIScene::OnCricketRules() { ShowTopic(EHelpTopic::CricketRules); }
void OptionUIScene::OnAroundTheClockRules() { ShowTopic(EHelpTopic::AroundTheClockRules); }

void OptionUIScene::OnDescriptionBack() { SwitchPanel(descriptionPanel, howToPlayPanel); }

// Reads the number after the product id. A rest of " +7 " is trimmed to "+7", loses its plus and
// yields 7. On failure dartId is left untouched.
bool OptionUIScene::ParseRestoredDart(const std::string& s, int& dartId) {
  const std::string_view productId = GameConstDefine::buyItemString;
  if (s.find(productId) == std::string::npos) return false;
  std::string_view number = TrimBlanks(std::string_view(s).substr(productId.size()));
  if (!number.empty() && number.front() == '+') {
    // std::from_chars accepts a minus but no plus, so the plus is removed by hand. The next check
    // then refuses "+-7", which would otherwise be read as -7.
    number.remove_prefix(1);
    if (!number.empty() && number.front() == '-') return false;
  }
  if (number.empty()) return false;
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The number must reach the end of the text, so "7x" fails, and so does a value too large for an
  // int.
  if (error != std::errc() || end != number.data() + number.size()) return false;
  dartId = value;
  return true;
}

void OptionUIScene::OnRestoreSuccess(const std::string& s) {
  Toast("payment restored");
  // A coin pack or a dart bought before the restore was asked for may be
  // answered now: that answer grants its product, as anywhere else.
  if (StorePurchases::WouldGrant(s)) {
    // Tested before the restore cases and ended with a return, so an answer that grants a purchase
    // is not handled a second time as a restored one.
    StorePurchases::PaySuccess(s);
    return;
  }
  if (s.find(kRemoveAdsMark) != std::string::npos) {
    SDKManager::OnRemoveAD();
    return;
  }
  int dartId = 0;
  // An answer that is neither a grant, removed ads nor a dart changes nothing beyond the message
  // already shown.
  if (!ParseRestoredDart(s, dartId)) return;
  if (auto* profile = GameFrame::Instance()->playerProfile()) profile->BuyDart(dartId);
  // A restored dart removes the ads as well as adding the dart to the profile.
  SDKManager::OnRemoveAD();
}

void OptionUIScene::OnRestoreFailed(const std::string& s) {
  StorePurchases::PayFailed(s);
  Toast("restore failed");
}

void OptionUIScene::Toast(const std::string& message) {
  if (GameFrame* frame = GameFrame::Instance()) frame->ShowMessage(message);
}

}  // namespace Ovrant::Darts::GameLogic::UI
