/*
 * Lays out buttons, groups and toggles on a test canvas, feeds them scripted touches and checks
 * clicks, tints, alphas and change events. Input is queued on the backend and takes effect with a
 * step, so tests put a Step between press, move and release and read the counters afterwards. The
 * counters and event lists are captured by reference and must live as long as the controls that
 * report to them.
 */
#include <string>
#include <vector>

#include "engine/platform/headless/touch_script.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiTest;

namespace {

using ButtonTest = UiTest;

// One row of the click table. `press` and `release` use the same origin as the elements' centres,
// so {40, 20} lies inside a 200 by 100 button at {0, 0} and {400, 0} lies outside.
struct TouchPath {
  const char* name;
  Vec2 press;
  Vec2 release;
  bool interactable;
  bool groupInteractable;
  int clicks;
};

TEST_F(ButtonTest, ClickFiresOnReleaseOverTheButtonOnlyWhenInteractable) {
  const TouchPath paths[] = {
      {"press and release inside", {0, 0}, {40, 20}, true, true, 1},
      {"released outside", {0, 0}, {400, 0}, true, true, 0},
      {"pressed outside, released inside", {400, 0}, {0, 0}, true, true, 0},
      {"button not interactable", {0, 0}, {0, 0}, false, true, 0},
      {"group not interactable", {0, 0}, {0, 0}, true, false, 0},
  };
  // Reaches 500 units to each side, so a finger at {400, 0} leaves the button but is still over
  // the panel.
  GameObject* panel = Element("panel", {0, 0}, {1000, 1000});
  auto* group = panel->AddComponent<CanvasGroup>();
  for (const TouchPath& path : paths) {
    SCOPED_TRACE(path.name);
    int clicks = 0;
    Button* button = CountingButton("button", {0, 0}, {200, 100}, clicks, panel);
    button->set_interactable(path.interactable);
    // The panel and its group are shared by all rows, so the flag has to be set afresh for each
    // one.
    group->interactable = path.groupInteractable;
    backend.input().TouchDown(0, At(path.press));
    // Press, move and release each get a step of their own, so that the button sees them as
    // separate events.
    backend.Step();
    backend.input().TouchMove(0, At(path.release));
    backend.Step();
    EXPECT_EQ(clicks, 0);  // nothing before the release
    backend.input().TouchUp(0, At(path.release));
    backend.Step();
    EXPECT_EQ(clicks, path.clicks);
    // The button counts into this iteration's `clicks`. It is destroyed and stepped away before
    // that variable ends, and before the next row puts a new button in the same place.
    Destroy(button->gameObject());
    backend.Step();
  }
}

TEST_F(ButtonTest, ACancelledTouchDoesNotClickButAMouseClickDoes) {
  int clicks = 0;
  CountingButton("button", {0, 0}, {200, 100}, clicks);
  backend.input().TouchDown(0, At({0, 0}));
  backend.Step();
  backend.input().CancelTouch(0);
  backend.Step();
  backend.input().TouchDown(1, At({0, 0}));
  backend.Step();
  backend.input().DropTouch(1);  // vanished without an end
  backend.Step();
  EXPECT_EQ(clicks, 0);
  // The same spot does react to a full click, so the zero above is not due to a missed button.
  Click(backend, At({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TwoFingersPressTwoButtonsIndependently) {
  int left = 0, right = 0;
  CountingButton("left", {-300, 0}, {200, 200}, left);
  CountingButton("right", {300, 0}, {200, 200}, right);
  backend.input().TouchDown(0, At({-300, 0}));
  backend.input().TouchDown(1, At({300, 0}));
  backend.Step();
  // The finger that came down last goes up first. Its release must click the button it pressed
  // itself and leave the other one waiting.
  backend.input().TouchUp(1);
  backend.Step();
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  backend.input().TouchUp(0);
  backend.Step();
  EXPECT_EQ(left, 1);
}

TEST_F(ButtonTest, ListenersMayRemoveThemselvesWhileTheClickIsRaised) {
  int clicks = 0;
  Button* button = CountingButton("button", {0, 0}, {200, 100}, clicks);
  int once = 0;
  int onceId = 0;
  // The id is known only after AddListener returns, so the listener reads it through a reference
  // when the click comes.
  onceId = button->onClick.AddListener([&] {
    ++once;
    button->onClick.RemoveListener(onceId);
  });
  Tap(backend, At({0, 0}));
  Tap(backend, At({0, 0}));
  EXPECT_EQ(once, 1);
  // The other listener hears both taps: a removal during the first must not make it miss its turn.
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TheTargetGraphicIsTintedByState) {
  int clicks = 0;
  Button* button = CountingButton("button", {0, 0}, {200, 100}, clicks);
  Image* image = button->GetComponent<Image>();
  // The tint is brought up to date by stepping, so a step precedes each check.
  backend.Step();
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  backend.input().TouchDown(0, At({0, 0}));
  backend.Step();
  EXPECT_EQ(image->tint(), button->colors.pressedColor);
  backend.input().TouchMove(0, At({500, 0}));  // slides off: no longer pressed
  backend.Step();
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  backend.input().TouchUp(0);
  backend.Step();
  // A group on the button's own object counts too, not just one on a parent.
  button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  backend.Step();
  EXPECT_EQ(image->tint(), button->colors.disabledColor);
}

using CanvasGroupTest = UiTest;

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTree) {
  GameObject* outer = Element("outer", {0, 0}, {500, 500});
  GameObject* inner = Element("inner", {0, 0}, {100, 100}, outer);
  outer->AddComponent<CanvasGroup>()->set_alpha(0.5f);
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->set_alpha(0.5f);
  Image* image = inner->GetComponent<Image>();
  image->set_color({1, 0, 0, 0.8f});
  // 0.8 from the colour times 0.5 from each group is 0.2. With the parent groups ignored below,
  // 0.8 * 0.5 = 0.4 remains.
  EXPECT_FLOAT_EQ(image->drawColor().a, 0.2f);
  EXPECT_FLOAT_EQ(outer->GetComponent<Image>()->drawColor().a, 0.5f);
  innerGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(image->drawColor().a, 0.4f);
  // Values above 1 are clamped when they are set.
  innerGroup->set_alpha(3.0f);
  EXPECT_FLOAT_EQ(innerGroup->alpha(), 1.0f);
}

TEST_F(CanvasGroupTest, TouchCaptureOffLetsTouchesThroughToWhatIsBelow) {
  int below = 0, inWindow = 0;
  CountingButton("below", {0, 0}, {600, 600}, below);
  GameObject* window = Element("window", {0, 0}, {400, 400});
  CountingButton("inWindow", {0, 0}, {100, 100}, inWindow, window);
  auto* group = window->AddComponent<CanvasGroup>();

  Tap(backend, At({0, 0}));
  // The window reaches 200 units from the centre and its button 50, so this tap hits the window's
  // image but not the button in it.
  Tap(backend, At({150, 150}));  // the window's own image blocks the button below
  EXPECT_EQ(inWindow, 1);
  EXPECT_EQ(below, 0);

  // The setting covers the window's children as well: both taps now pass through, even the one
  // over the inner button.
  group->blocksRaycasts = false;
  Tap(backend, At({0, 0}));
  Tap(backend, At({150, 150}));
  EXPECT_EQ(inWindow, 1);
  EXPECT_EQ(below, 2);

  group->blocksRaycasts = true;
  Tap(backend, At({0, 0}));
  EXPECT_EQ(inWindow, 2);
}

TEST_F(CanvasGroupTest, FadeAndFillTweensReachTheirValues) {
  GameObject* panel = Element("panel", {0, 0}, {100, 100});
  auto* group = panel->AddComponent<CanvasGroup>();
  Image* image = panel->GetComponent<Image>();
  image->type = Image::Type::Filled;
  image->set_fillAmount(0.0f);
  // The group's alpha and the image's own alpha are separate values, so the two fades run side by
  // side and end at 0 and 0.25.
  TweenFade(group, 0.0f, 0.5f);
  TweenFillAmount(image, 1.0f, 0.5f);
  TweenFade(image, 0.25f, 0.5f);
  // Lands somewhere inside the half second, so only a range is checked; the next 20 steps go past
  // the end.
  backend.Step(15);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  backend.Step(20);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(image->alpha(), 0.25f);
  LogCapture log;
  // The cast picks the overload: a bare nullptr would fit both the group and the image version.
  EXPECT_FALSE(TweenFade(static_cast<CanvasGroup*>(nullptr), 1.0f, 1.0f).IsActive());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

class ToggleTest : public UiTest {
 protected:
  // The listener stores the `name` pointer and not a copy of the text, so pass a string literal.
  // It also refers to `events`, which has to outlive the toggle.
  Toggle* MakeToggle(const char* name, Vec2 centre, std::vector<std::string>& events) {
    GameObject* go = Element(name, centre, {100, 100});
    auto* toggle = go->AddComponent<Toggle>();
    GameObject* check = Element("check", {0, 0}, {50, 50}, go);
    toggle->graphic = check->GetComponent<Image>();
    toggle->onValueChanged.AddListener([&events, name](bool on) {
      events.push_back(std::string(name) + (on ? ":on" : ":off"));
    });
    return toggle;
  }
  std::vector<std::string> events;
};

TEST_F(ToggleTest, AClickFlipsItAndRaisesTheNewState) {
  Toggle* toggle = MakeToggle("music", {0, 0}, events);
  Tap(backend, At({0, 0}));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->graphic->enabled());
  Tap(backend, At({0, 0}));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(toggle->graphic->enabled());
  toggle->set_isOn(false);  // no change, no event
  // Changes the state without raising an event, which is why the list below still holds just the
  // two taps.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(events, (std::vector<std::string>{"music:on", "music:off"}));
  toggle->set_interactable(false);
  Tap(backend, At({0, 0}));
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(ToggleTest, AGroupKeepsOneToggleOn) {
  auto* group = canvasObject->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("a", {-200, 0}, events);
  Toggle* b = MakeToggle("b", {200, 0}, events);
  a->set_isOn(true);
  a->set_group(group);
  b->set_group(group);
  // Drops what the setup raised, so that the list shows the taps alone.
  events.clear();
  Tap(backend, At({200, 0}));
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  // The order matters to listeners: the old toggle reports off before the new one reports on.
  EXPECT_EQ(events, (std::vector<std::string>{"a:off", "b:on"}));
  Tap(backend, At({200, 0}));  // the one that is on stays on
  EXPECT_TRUE(b->isOn());
  EXPECT_EQ(events.size(), 2u);
  // With this set, a tap on the active toggle may turn it off and leave the group with none on.
  group->allowSwitchOff = true;
  Tap(backend, At({200, 0}));
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
