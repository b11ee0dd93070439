/*
 * Covers a two-state switch whose knob glides between two positions while its pictures follow the
 * state. A change, from a setter, a tap or a submit, swaps the sprites at once and, unless set
 * silently, raises the event, then leaves a routine moving the knob over the next frames. The
 * fixture wires a complete switch, records the raised values in order and lets it settle at off,
 * so tests start with no routine running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/ui/toggle_switcher.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace {

using Ovrant::Common::UI::ToggleSwitcher;

constexpr float kFrame = 1.0f / 60.0f;

engine::SpritePtr Picture(const char* name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

class ToggleSwitcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* body = engine::GameObject::CreateUI("MusicSwitch");
    switcher = body->AddComponent<ToggleSwitcher>();
    knob = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateUI("Knob", body->transform())->transform());
    background = body->AddComponent<engine::Image>();
    icon = engine::GameObject::CreateUI("Icon", body->transform())->AddComponent<engine::Image>();
    switcher->Switcher = knob;
    switcher->IsOnPosition = {40.0f, 0.0f};
    switcher->IsOffPosition = {-40.0f, 0.0f};
    switcher->backgroundImg = background;
    switcher->iconImg = icon;
    switcher->backgrouondOnSpt = Picture("bg-on");
    switcher->backgroundOffSpt = Picture("bg-off");
    switcher->iconOnSpt = Picture("icon-on");
    switcher->iconOffSpt = Picture("icon-off");
    switcher->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    // 300 frames are 5 seconds at 1/60 s. Without this wait a leftover glide would mix into the
    // positions and routine counts read by the tests.
    runtime.Frames(300, kFrame);  // settles at the off position
  }

  engine::PointerEventData Tap(int pointerId = 0) {
    engine::PointerEventData event;
    event.pointerId = pointerId;
    return event;
  }

  engine::Runtime runtime;
  ToggleSwitcher* switcher = nullptr;
  engine::RectTransform* knob = nullptr;
  engine::Image* background = nullptr;
  engine::Image* icon = nullptr;
  std::vector<bool> changes;
};

TEST_F(ToggleSwitcherTest, SettingTheSameStateChangesNothing) {
  EXPECT_EQ(knob->anchoredPosition(), engine::Vec2(-40.0f, 0.0f));
  EXPECT_EQ(runtime.routineCount(), 0);
  // Moved off target by hand, so that even a repeated placement at off would show.
  knob->set_anchoredPosition({5.0f, 5.0f});
  switcher->set_isOn(false);
  runtime.Frame(kFrame);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(knob->anchoredPosition(), engine::Vec2(5.0f, 5.0f));
}

TEST_F(ToggleSwitcherTest, NewStateRaisesOnceSwapsPicturesAndGlides) {
  switcher->set_isOn(true);
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_EQ(background->sprite->name, "bg-on");
  EXPECT_EQ(icon->sprite->name, "icon-on");
  // Each step closes a tenth of the way (frame time × 3 × 2); the first one
  // is taken inside the call.
  EXPECT_NEAR(knob->anchoredPosition().x, -40.0f + 80.0f * 0.1f, 1e-3f);
  runtime.Frame(kFrame);
  // A tenth of the 72 units left is 7.2, so the knob goes from -32 to -24.8.
  EXPECT_NEAR(knob->anchoredPosition().x, -40.0f + 80.0f * 0.19f, 1e-3f);
  // Twelve steps in all: 0.9^12 is about 0.28, which leaves the knob near 17.4, past the middle
  // but not there yet.
  runtime.Frames(10, kFrame);
  EXPECT_GT(knob->anchoredPosition().x, 0.0f);
  EXPECT_LT(knob->anchoredPosition().x, 40.0f);
  runtime.Frames(400, kFrame);
  // Closing a fraction of the gap only approaches the target, so an exact match means the glide
  // places the knob on it at the end.
  EXPECT_EQ(knob->anchoredPosition(), engine::Vec2(40.0f, 0.0f));
  EXPECT_EQ(runtime.routineCount(), 0);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ToggleSwitcherTest, SilentSetChangesStateWithoutTheEvent) {
  switcher->Set(true, false);
  EXPECT_TRUE(switcher->isOn());
  EXPECT_EQ(icon->sprite->name, "icon-on");
  EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleSwitcherTest, TapsFlipOnlyWhenTheSwitchTakesThem) {
  switcher->OnPointerClick(Tap(engine::kMousePointerRight));
  EXPECT_FALSE(switcher->isOn());
  switcher->set_interactable(false);
  switcher->OnPointerClick(Tap());
  EXPECT_FALSE(switcher->isOn());
  switcher->set_interactable(true);
  auto* group = switcher->gameObject()->AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  // The switch itself is interactable again here; its CanvasGroup alone must be enough to refuse.
  switcher->OnSubmit();
  EXPECT_FALSE(switcher->isOn());
  EXPECT_TRUE(changes.empty());
  group->interactable = true;
  // Pointer 0, the left button and submit each flip once, giving on, off, on.
  switcher->OnPointerClick(Tap());
  switcher->OnPointerClick(Tap(engine::kMousePointerLeft));
  switcher->OnSubmit();
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(ToggleSwitcherTest, WithoutABackgroundTheIconStillChanges) {
  switcher->backgroundImg = nullptr;
  switcher->set_isOn(true);
  EXPECT_EQ(icon->sprite->name, "icon-on");
  EXPECT_EQ(background->sprite, nullptr);  // left as the scene set it
}

TEST_F(ToggleSwitcherTest, FarPositionsArriveExactly) {
  // Near 1000 a float can only change in steps of about 0.00006, so a tenth of a very small gap
  // rounds to nothing; the glide must still end exactly on the target.
  switcher->IsOnPosition = {1000.0f, -730.25f};
  switcher->set_isOn(true);
  runtime.Frames(600, kFrame);
  EXPECT_EQ(knob->anchoredPosition(), engine::Vec2(1000.0f, -730.25f));
  EXPECT_EQ(runtime.routineCount(), 0);
}

TEST_F(ToggleSwitcherTest, HiddenSwitchIsPlacedAtOnce) {
  // An inactive switch runs no glide: the knob must be in place when the setter returns, with no
  // routine left.
  switcher->gameObject()->SetActive(false);
  switcher->set_isOn(true);
  EXPECT_EQ(knob->anchoredPosition(), engine::Vec2(40.0f, 0.0f));
  EXPECT_EQ(runtime.routineCount(), 0);
}

}  // namespace
