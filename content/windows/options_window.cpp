/*
 * Builds the options window as three panels stacked in one frame: the options themselves, a list
 * of help topics and a single page of text. The option panel is left active and the other two are
 * switched off, so the window starts on the options. The builders store the panels, switches and
 * texts in the window component and bind the buttons to its methods, which take over from there.
 * This happens while the window is inactive; activating it is the last step.
 */
#include "content/windows/options_window.h"

#include <string>

#include "common/ui/toggle_switcher.h"
#include "common/ui/ui_manager.h"
#include "content/windows/popup_kit.h"
#include "darts/ui/screens/options_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"

namespace Ovrant::Darts::Content::Windows {

using Common::UI::ToggleSwitcher;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using GameLogic::UI::OptionUIScene;

namespace {

constexpr Vec2 kFrameSize{960.0f, 1500.0f};
constexpr Vec2 kSwitchSize{200.0f, 96.0f};
// Distance of the knob from the switch's middle. The knob's radius is 40, so it reaches 92 of the
// half width of 100 and keeps a margin of 8, the same as above and below it.
constexpr float kKnobTravel = 52.0f;

// One of the three panels: the frame's plate with a title and a way back.
GameObject* BuildPanel(OptionUIScene* options, engine::Transform* frame, const char* name, const char* title,
                       void (OptionUIScene::*back)()) {
  // Fills the frame and starts active; a caller whose panel should be hidden at first has to
  // switch it off.
  GameObject* panel = Stretched(name, frame);
  GameObject* heading = Element("Title", panel->transform(), {0.5f, 1.0f}, {640.0f, 130.0f}, {0.0f, -50.0f},
                                {0.5f, 1.0f});
  AddText(heading, title, 72, Palette::kGold);
  LabelledButton backButton = MakeBackButton(panel->transform(), {0.0f, 1.0f}, {105.0f, -115.0f});
  Bind(backButton.button, options, back);
  GameObject* rule = Element("Rule", panel->transform(), {0.5f, 1.0f}, {820.0f, 5.0f}, {0.0f, -205.0f});
  AddFill(rule, Palette::kPanelEdge);
  return panel;
}

// Builds a labelled row with its switch and returns the switch, with no listener attached yet. The
// row starts in the off look, with the grey background and the knob on the left.
ToggleSwitcher* BuildSwitchRow(engine::Transform* panel, const char* name, const char* label, float y) {
  GameObject* row = Element(name, panel, {0.5f, 1.0f}, {820.0f, 150.0f}, {0.0f, y});
  AddPlate(row, Palette::kInset);
  GameObject* text = Element("Label", row->transform(), {0.0f, 0.5f}, {500.0f, 100.0f}, {50.0f, 0.0f}, {0.0f, 0.5f});
  AddText(text, label, 56, Palette::kText, TextAnchor::MiddleLeft);

  GameObject* switchObject = Element("Switch", row->transform(), {1.0f, 0.5f}, kSwitchSize, {-150.0f, 0.0f});
  auto* toggle = switchObject->AddComponent<ToggleSwitcher>();
  auto* background = switchObject->AddComponent<engine::Image>();
  // Sliced drawing lets the 96 square sprite fill the 200 wide switch without stretching its round
  // ends.
  background->type = engine::Image::Type::Sliced;
  // The colours are baked into two sprites, so the state is shown by changing the sprite and not
  // the tint.
  toggle->backgrouondOnSpt = MakeRoundedSprite("SwitchOn", Palette::kGreen);
  toggle->backgroundOffSpt = MakeRoundedSprite("SwitchOff", Palette::kGrey);
  background->sprite = toggle->backgroundOffSpt;
  toggle->backgroundImg = background;
  toggle->targetGraphic = background;

  GameObject* knob = Element("Knob", switchObject->transform(), {0.5f, 0.5f}, {80.0f, 80.0f}, {-kKnobTravel, 0.0f});
  // AddFill gives a plain rectangle, so the disc sprite is set afterwards to make the knob round.
  AddFill(knob, Palette::kText)->sprite = DiscSprite();
  toggle->Switcher = RectOf(knob);
  toggle->IsOnPosition = {kKnobTravel, 0.0f};
  toggle->IsOffPosition = {-kKnobTravel, 0.0f};
  return toggle;
}

// The rows are 150 high and 180 apart within a pair, with a wider step of 230 between the switches
// and the buttons. DONE and the back arrow are bound to the same operation.
void BuildOptionPanel(OptionUIScene* options, engine::Transform* frame) {
  GameObject* panel = BuildPanel(options, frame, "OptionPanel", "OPTIONS", &OptionUIScene::OnBack);
  options->optionPanel = panel;
  options->musicToggle = BuildSwitchRow(panel->transform(), "Music", "Music", -330.0f);
  options->sfxToggle = BuildSwitchRow(panel->transform(), "Sound", "Sound effects", -510.0f);
  // The listeners keep a copy of this reference and test it before the call. They drop the new
  // value, so the handlers have to get the state elsewhere.
  engine::Ref<OptionUIScene> target(options);
  options->musicToggle->onValueChanged.AddListener([target](bool) {
    if (target) target->OnMusicToggle();
  });
  options->sfxToggle->onValueChanged.AddListener([target](bool) {
    if (target) target->OnSFXToggle();
  });

  LabelledButton help = MakeButton("HelpButton", panel->transform(), {0.5f, 1.0f}, {820.0f, 150.0f}, {0.0f, -740.0f},
                                   Palette::kBlue, "How to play", 56);
  Bind(help.button, options, &OptionUIScene::OnHelpButton);
  LabelledButton restore = MakeButton("RestoreIAP", panel->transform(), {0.5f, 1.0f}, {820.0f, 150.0f},
                                      {0.0f, -920.0f}, Palette::kGrey, "Restore purchases", 56);
  Bind(restore.button, options, &OptionUIScene::OnRestoreIAP);
  // Keeps the whole object rather than the button component, so its face, edge and label can be
  // handled together.
  options->restoreIAPGo = restore.object;
  LabelledButton done = MakeButton("DoneButton", panel->transform(), {0.5f, 0.0f}, {560.0f, 150.0f}, {0.0f, 130.0f},
                                   Palette::kGreen, "DONE", 60);
  Bind(done.button, options, &OptionUIScene::OnBack);
}

// A row of the topic list: the object's name, the text on the button and the operation that shows
// the topic.
struct TopicButton {
  const char* name;
  const char* label;
  void (OptionUIScene::*show)();
};

void BuildHowToPlayPanel(OptionUIScene* options, engine::Transform* frame) {
  GameObject* panel = BuildPanel(options, frame, "HowToPlayPanel", "HOW TO PLAY", &OptionUIScene::OnHowToPlayBack);
  options->howToPlayPanel = panel;
  static constexpr TopicButton kTopics[] = {
      {"HowToThrow", "How to throw", &OptionUIScene::OnHowToThrow},
      {"X01Rules", "X01 Rules", &OptionUIScene::OnX01Rules},
      {"CountupRules", "Count-up Rules", &OptionUIScene::OnCountupRules},
      {"CricketRules", "Cricket Rules", &OptionUIScene::OnCricketRules},
      {"AroundTheClockRules", "Around the Clock Rules", &OptionUIScene::OnAroundTheClockRules},
  };
  // The buttons are 140 high with a step of 190, so 50 lies between them. Five topics run from
  // -320 to -1080, and the last one ends at -1150 in the 1500 high frame.
  float y = -320.0f;
  for (const TopicButton& topic : kTopics) {
    LabelledButton button = MakeButton(topic.name, panel->transform(), {0.5f, 1.0f}, {820.0f, 140.0f}, {0.0f, y},
                                       Palette::kBlue, topic.label, 52);
    Bind(button.button, options, topic.show);
    y -= 190.0f;
  }
  // Switched off after it is filled, so the option panel is what shows first.
  panel->SetActive(false);
}

// One page serves the topics: title and body start empty and are kept in the window component to
// be filled. BuildPanel is not used, as it takes a fixed title and doesn't return its text.
void BuildDescriptionPanel(OptionUIScene* options, engine::Transform* frame) {
  GameObject* panel = Stretched("DescriptionPanel", frame);
  options->descriptionPanel = panel;
  LabelledButton back = MakeBackButton(panel->transform(), {0.0f, 1.0f}, {105.0f, -115.0f});
  Bind(back.button, options, &OptionUIScene::OnDescriptionBack);
  // Moved 40 to the right of the middle, so its box starts at 200, clear of the back button that
  // ends at 170.
  GameObject* title = Element("DescTitle", panel->transform(), {0.5f, 1.0f}, {640.0f, 130.0f}, {40.0f, -50.0f},
                              {0.5f, 1.0f});
  options->descTitleTxt = AddText(title, "", 60, Palette::kGold);
  GameObject* page = Element("Page", panel->transform(), {0.5f, 0.0f}, {860.0f, 1220.0f}, {0.0f, 50.0f},
                             {0.5f, 0.0f});
  AddPlate(page, Palette::kInset);
  // The inset of 40 leaves 780 by 1140 for the text, which wraps and starts at the upper left.
  GameObject* body = Stretched("Description", page->transform(), 40.0f);
  options->descriptionTxt = AddText(body, "", 42, Palette::kSoftText, TextAnchor::UpperLeft, true);
  options->descriptionTxt->lineSpacing = 1.1f;
  panel->SetActive(false);
}

void BuildOptionWindow(engine::Scene&) {
  GameObject* window = BeginWindowScene("OptionUIScene");
  auto* options = window->AddComponent<OptionUIScene>();
  options->windowMode = OptionUIScene::EWindowMode::FullCover;
  options->enterType = engine::Ease::OutBack;
  options->leaveType = engine::Ease::InQuint;

  // The room stays in sight around the frame.
  GameObject* shade = Stretched("Shade", window->transform());
  // Fills ignore presses by default. This one takes them, so a press beside the frame ends at the
  // shade.
  AddFill(shade, Palette::kShade)->raycastTarget = true;
  GameObject* frame = Element("Frame", SafeContent(window), {0.5f, 0.5f}, kFrameSize, {0.0f, 0.0f});
  AddPlate(frame, Palette::kPanel);
  AddOutline(Stretched("Edge", frame->transform()), Palette::kPanelEdge);
  // The frame and not the window, so the shade stays outside the rect given to the component.
  options->panelRectTrans = RectOf(frame);

  BuildOptionPanel(options, frame->transform());
  BuildHowToPlayPanel(options, frame->transform());
  BuildDescriptionPanel(options, frame->transform());
  FinishWindowScene(window);
}

}  // namespace

// Builds the path from the UI manager's folder and enum name and registers the builder under it.
void RegisterOptionWindowScene() {
  const std::string path = std::string(Common::UI::UIManager::kUISceneFolder) +
                           Common::UI::UIManager::EnumName(Common::UI::UIManager::EUISceneEnum::OptionUIScene);
  engine::SceneRegistry::Register(path, BuildOptionWindow);
}

}  // namespace Ovrant::Darts::Content::Windows
