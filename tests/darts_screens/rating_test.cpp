// The rating prompt: rating marks the player for good, closing does not,
// and after a match either button brings the result window, once.

#include <memory>

#include "darts/battle/battle_base.h"
#include "darts/ui/screens/rating_ui_scene.h"
#include "engine/core/rect_transform.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

using Ovrant::Darts::GameLogic::Battle::BattleBase;
using Ovrant::Darts::GameLogic::UI::CommentUIScene;

class RatingTest : public ScreensTest {
 protected:
  CommentUIScene* OpenPrompt() { return Open<CommentUIScene>(Scene::CommentUIScene); }

  // A battle that is current but never runs: its object stays inactive.
  void EnterBattle() {
    // The object is switched off before BattleBase is added, which leaves no moment in which the
    // battle could start. Being current is enough for the prompt to know that a match has been
    // played.
    engine::GameObject* holder = engine::GameObject::Create("Battle");
    holder->SetActive(false);
    frame->SetCurrentBattle(holder->AddComponent<BattleBase>());
  }
};

TEST_F(RatingTest, RateOpensTheStorePageAndMarksThePlayerForGood) {
  CommentUIScene* prompt = OpenPrompt();
  Tap(prompt, "RateButton");
  // Gives the panel time to shrink and the window time to hide before anything is checked.
  backend.StepSeconds(1.0f);

  EXPECT_EQ(host->Count("CommentApp()"), 1);
  EXPECT_TRUE(profile().Rated());
  // Read from the shared store, so the mark is known to be saved and not only set on the profile.
  EXPECT_EQ(Stored("rate_game"), 1);
  EXPECT_FALSE(IsShowing(Scene::CommentUIScene));
  EXPECT_EQ(g_resultOpened, 0) << "opened from the main menu, no result follows";

  // From the main menu the prompt opens again, rated or not.
  OpenPrompt();
  EXPECT_TRUE(IsShowing(Scene::CommentUIScene));
}

TEST_F(RatingTest, CloseLeavesThePlayerUnrated) {
  CommentUIScene* prompt = OpenPrompt();
  Tap(prompt, "CloseButton");
  backend.StepSeconds(1.0f);
  EXPECT_FALSE(profile().Rated());
  // Asks for the key, not its value: closing must write nothing, and a stored 0 would count as a
  // failure.
  EXPECT_FALSE(engine::PreferenceStore::Shared().HasKey("rate_game"));
  EXPECT_TRUE(host->calls.empty());
  EXPECT_FALSE(IsShowing(Scene::CommentUIScene));
}

TEST_F(RatingTest, OnDesktopRatingAsksNoHostButStillCounts) {
  // The base set-up chose Android, so the platform is switched before the prompt opens. The player
  // is marked even though no store page can be asked for.
  AppPlatform::Set(RuntimePlatform::Desktop);
  Tap(OpenPrompt(), "RateButton");
  EXPECT_TRUE(host->calls.empty());
  EXPECT_TRUE(profile().Rated());
}

TEST_F(RatingTest, AfterAMatchEitherButtonBringsTheResultOnce) {
  EnterBattle();
  for (const char* button : {"CloseButton", "RateButton"}) {
    // The counter runs on through both passes, so each is measured from its own start. Exactly one
    // more means the result opened, and did not open twice.
    const int before = g_resultOpened;
    CommentUIScene* prompt = OpenPrompt();
    Tap(prompt, button);
    backend.StepSeconds(1.0f);
    EXPECT_EQ(g_resultOpened, before + 1) << button;
    EXPECT_TRUE(IsShowing(Scene::ResultUIScene)) << button;
    EXPECT_FALSE(IsShowing(Scene::CommentUIScene)) << button;
    // The result is closed again so that the next pass cannot find the one left by this pass and
    // succeed on it.
    manager->GetUIWindow(Scene::ResultUIScene)->CloseWindow();
    backend.StepSeconds(1.0f);
  }
}

TEST_F(RatingTest, ThePanelGrowsInAndShrinksOutThenResets) {
  // Shown directly and not through Open, which would let a whole second pass and miss the growth.
  manager->ShowUIWindow(Scene::CommentUIScene, true);
  // Three frames are enough for the window to load and begin growing but not to finish, so the
  // scale must lie strictly between hideScale and 1.
  backend.Step(3);
  CommentUIScene* prompt = dynamic_cast<CommentUIScene*>(manager->GetUIWindow(Scene::CommentUIScene));
  ASSERT_NE(prompt, nullptr);
  const float growing = prompt->windowPanel->localScale().x;
  EXPECT_GT(growing, prompt->hideScale);
  EXPECT_LT(growing, 1.0f);
  EXPECT_FALSE(prompt->interactable()) << "no touches while it grows";
  backend.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(prompt->windowPanel->localScale().x, 1.0f);
  EXPECT_TRUE(prompt->interactable());

  prompt->Close();
  backend.Step(14);  // late in the shrink, past the ease's first swell
  EXPECT_LT(prompt->windowPanel->localScale().x, 1.0f);
  backend.StepSeconds(0.5f);
  EXPECT_FALSE(IsShowing(Scene::CommentUIScene));
  // Once hidden, the panel is back at full scale and does not keep the small size it shrank to.
  EXPECT_FLOAT_EQ(prompt->windowPanel->localScale().x, 1.0f);
}

}  // namespace
}  // namespace screens_test
