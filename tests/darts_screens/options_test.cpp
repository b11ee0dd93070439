// The options window: switches that persist, the restore button on iOS only,
// restored purchases, and the help topics with their exact texts.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "common/ui/toggle_switcher.h"
#include "darts/audio/audio_manager.h"
#include "darts/ui/screens/options_ui_scene.h"
#include "engine/audio/audio_system.h"
#include "tests/engine_audio/null_audio_device.h"
#include "screens_fixture.h"
#include "support/scratch_dir.h"

namespace screens_test {
namespace {

namespace fs = std::filesystem;
using Ovrant::Common::UI::ToggleSwitcher;
using Ovrant::Darts::Common::Audio::AudioManager;
using Ovrant::Darts::GameLogic::UI::OptionUIScene;

// The options over a real preference file, so that a value counts as kept
// only once another store opened on the same file reads it back.
class OptionsTest : public ScreensTest {
 protected:
  // The base set-up comes first because it builds the manager and frame that OpenOptions needs.
  // The profile is read back from the shared store, while the audio switches go to a second store
  // opened here on a scratch file, so the two sets of keys never mix. Audio gets a null device in
  // place of a real output.
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(prefs.Open(dir));
    ASSERT_TRUE(engine::AudioSystem::UseDevice(std::make_unique<engine::NullAudioDevice>(),
                                               engine::AudioFormat{48000, 2, 480}));
  }

  // Undoes SetUp in reverse: audio and the preference file are let go before the base kills the
  // tweens and clears the shared store.
  void TearDown() override {
    engine::AudioSystem::Shutdown();
    prefs.Close();
    ScreensTest::TearDown();
  }

  OptionUIScene* OpenOptions() {
    // The audio manager is bound to the file-backed store and hung on the frame before the window
    // opens, because Open runs the window's load and its first second. A key a test wants to find
    // already stored must therefore be set before this call.
    frame->audioManager = engine::GameObject::Create("Audio")->AddComponent<AudioManager>(prefs);
    return Open<OptionUIScene>(Scene::OptionUIScene);
  }

  // Looks the row up by name, then takes the switcher somewhere beneath it, so tests depend on row
  // names and not on the layout inside a row. Gives null when the window has no such row.
  ToggleSwitcher* Switch(const OptionUIScene* options, const char* row) {
    engine::GameObject* rowObject = Find(options, row);
    return rowObject ? rowObject->GetComponentInChildren<ToggleSwitcher>() : nullptr;
  }

  // What a restarted game reads from the file.
  int Kept(const char* key) {
    // A second store reads the file while the first is still open, so a value held only in the
    // memory of prefs does not count. The default of -1 keeps three answers apart: 0 is stored as
    // off, 1 is stored as on, and -1 was never written.
    engine::PreferenceStore reopened;
    reopened.Open(dir);
    return reopened.GetInt(key, -1);
  }

  // A tap on a panel a moment after it appeared, as a player who reads it first.
  void TapIn(engine::GameObject* panel, const char* name) {
    // The search starts at the given panel because more than one panel has a "BackButton", and a
    // search of the whole window could find one on a hidden panel. The asserts leave only this
    // helper, so a test that depends on the tap must check its outcome itself.
    engine::GameObject* element = Ovrant::Common::Utility::Util::FindChild(panel, name);
    ASSERT_NE(element, nullptr) << name;
    // A panel ignores taps until this time has passed since it appeared; without the wait the tap
    // would be swallowed.
    backend.StepSeconds(OptionUIScene::kPanelSettleSeconds);
    ASSERT_TRUE(engine::TapOn(backend, *element));
    backend.Step();
  }

  // Member order matters: dir refers into scratch, so scratch must be built first. Destruction
  // runs the other way, so the store goes before the directory that holds its file.
  test_support::ScratchDir scratch{"darts-options"};
  const fs::path& dir = scratch.path();
  engine::PreferenceStore prefs;
};

TEST_F(OptionsTest, AFreshInstallShowsBothSwitchesOnWithoutWritingThem) {
  OptionUIScene* options = OpenOptions();
  EXPECT_TRUE(Switch(options, "Music")->isOn());
  EXPECT_TRUE(Switch(options, "Sound")->isOn());
  // On is only the default for an absent key. Showing the switches must not store that default, so
  // both keys have to stay absent after the window has opened.
  EXPECT_FALSE(prefs.HasKey("music_on"));
  EXPECT_FALSE(prefs.HasKey("sfx_on"));
  EXPECT_TRUE(options->optionPanel->activeSelf());
  EXPECT_FALSE(options->howToPlayPanel->activeSelf());
  EXPECT_FALSE(options->descriptionPanel->activeSelf());
}

TEST_F(OptionsTest, EachSwitchTurnsItsOwnSoundOffAndTheChoiceIsKept) {
  OptionUIScene* options = OpenOptions();
  AudioManager* audio = frame->audioManager.get();

  // The three taps run music off, sound off, music on. After each one the live state of the audio
  // manager and the value in the file are both checked, as either could change without the other.
  ASSERT_TRUE(engine::TapOn(backend, *Switch(options, "Music")->gameObject()));
  backend.Step();
  EXPECT_FALSE(audio->MusicOn());
  EXPECT_TRUE(audio->SfxOn());
  EXPECT_EQ(Kept("music_on"), 0);
  // -1 means the key is still absent: switching the music wrote its own key and left the other
  // alone.
  EXPECT_EQ(Kept("sfx_on"), -1);

  ASSERT_TRUE(engine::TapOn(backend, *Switch(options, "Sound")->gameObject()));
  backend.Step();
  EXPECT_FALSE(audio->SfxOn());
  EXPECT_EQ(Kept("sfx_on"), 0);

  // Turning a switch back on has to store 1. Removing the key would look the same on the next
  // start, but Kept would then give -1.
  ASSERT_TRUE(engine::TapOn(backend, *Switch(options, "Music")->gameObject()));
  backend.Step();
  EXPECT_TRUE(audio->MusicOn());
  EXPECT_EQ(Kept("music_on"), 1);
}

TEST_F(OptionsTest, TheSwitchesStartAsStored) {
  // The two values differ, so a window that read one key for both switches would fail here.
  prefs.SetInt("music_on", 0);
  prefs.SetInt("sfx_on", 1);
  OptionUIScene* options = OpenOptions();
  ToggleSwitcher* music = Switch(options, "Music");
  EXPECT_FALSE(music->isOn());
  EXPECT_TRUE(Switch(options, "Sound")->isOn());
  // The flag could be right while the knob sits at the wrong end, so its place is compared as
  // well.
  EXPECT_EQ(music->Switcher->anchoredPosition(), music->IsOffPosition);
}

struct PlatformCase {
  RuntimePlatform platform;
  bool restoreShown;
};

// Lets a failing case print the platform by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const PlatformCase& c) {
  return out << Ovrant::Common::PlatformName(c.platform);
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one OptionsTest already derives from.
class RestoreButtonTest : public OptionsTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(RestoreButtonTest, ShowsOnlyOnIOS) {
  // The platform is set before the window opens, replacing the Android that the base set-up chose.
  // The base TearDown resets it, so it does not leak into the next case.
  AppPlatform::Set(GetParam().platform);
  OptionUIScene* options = OpenOptions();
  EXPECT_EQ(options->restoreIAPGo->activeSelf(), GetParam().restoreShown);
}

INSTANTIATE_TEST_SUITE_P(Platforms, RestoreButtonTest,
                         ::testing::Values(PlatformCase{RuntimePlatform::IPhonePlayer, true},
                                           PlatformCase{RuntimePlatform::Android, false},
                                           PlatformCase{RuntimePlatform::Desktop, false}));

// One text reported by the host and what it should grant: a dart id, or -1 for none, and whether
// ads go away.
struct RestoreCase {
  const char* reported;
  int dart;  // -1: no dart granted
  bool adsRemoved;
};

std::ostream& operator<<(std::ostream& out, const RestoreCase& c) { return out << '"' << c.reported << '"'; }

class RestoreTest : public OptionsTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, ARestoredPurchaseGrantsWhatItNames) {
  const RestoreCase& c = GetParam();
  AppPlatform::Set(RuntimePlatform::IPhonePlayer);
  OptionUIScene* options = OpenOptions();
  // The tap only puts the game into a restore; what was bought arrives later through OnPaySuccess,
  // which SendFromHost plays below.
  Tap(options, "RestoreIAP");
  EXPECT_TRUE(host->calls.empty()) << "a restore asks the host nothing";

  SendFromHost("OnPaySuccess", c.reported);
  // The toast is the same for each report in the table, even one that grants nothing.
  EXPECT_EQ(Toast(), "payment restored");
  EXPECT_EQ(SDKManager::AdRemoved(), c.adsRemoved);
  // One comparison covers both directions: the named id must be owned and the other two must not.
  // With dart at -1 no id matches, so none of the three may be owned. Id 12 is not among the
  // fixture's skins, yet it is still expected to be recorded as owned.
  for (int id : {2, 3, 12}) EXPECT_EQ(profile().IsDartOwned(id), id == c.dart) << "dart " << id;
}

// A dart report is the product id with the dart number behind it: "0993" is "099" and then 3.
// Spaces around the number and a leading plus are accepted, so " 12 " gives 12 and "+2" gives 2.
// No number, a letter before it, "+-3", or digits too large for a 32-bit int grant nothing, and
// such a report does not remove ads either.
INSTANTIATE_TEST_SUITE_P(Reports, RestoreTest,
                         ::testing::Values(RestoreCase{"tarnwick.removeads.free.099", -1, true},
                                           RestoreCase{"tarnwick.zuzarudo.free.0993", 3, true},
                                           RestoreCase{"tarnwick.zuzarudo.free.099 12 ", 12, true},
                                           RestoreCase{"tarnwick.zuzarudo.free.099+2", 2, true},
                                           RestoreCase{"tarnwick.zuzarudo.free.099", -1, false},
                                           RestoreCase{"tarnwick.zuzarudo.free.099x3", -1, false},
                                           RestoreCase{"tarnwick.zuzarudo.free.099+-3", -1, false},
                                           RestoreCase{"tarnwick.zuzarudo.free.0999999999999", -1, false},
                                           RestoreCase{"something else", -1, false}));

TEST_F(OptionsTest, ACoinPacksLateAnswerDuringARestoreStillPaysItsCoins) {
  // Buy has to run before the restore is tapped, so that the purchase is already waiting when the
  // restore begins. The answer must be matched to that purchase and not be taken for a restored
  // one.
  AppPlatform::Set(RuntimePlatform::IPhonePlayer);
  // A pack bought before the restore was asked for is answered after it.
  SDKManager::Buy("tarnwick.zuzarudo.free.499");
  OptionUIScene* options = OpenOptions();
  Tap(options, "RestoreIAP");
  // Read after the tap, so the difference below comes from the answer alone.
  const int before = profile().Gold();
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.499");
  EXPECT_EQ(profile().Gold(), before + 27500);
  // The balance must also reach the store, not just the profile in memory.
  EXPECT_EQ(Stored("player_gold"), before + 27500);
  EXPECT_TRUE(SDKManager::AdRemoved()) << "every purchase removes ads";
  // The pack's id shares its opening with the dart products, so its ending must not be read as a
  // dart number.
  for (int id : {2, 3, 12}) EXPECT_FALSE(profile().IsDartOwned(id)) << "dart " << id;
}

// Coin packs are used up when paid: a restore that reports one again, or one
// never bought in this run, pays no coins.
TEST_F(OptionsTest, ARestoreReportingAPaidPackPaysNothingMore) {
  AppPlatform::Set(RuntimePlatform::IPhonePlayer);
  OptionUIScene* options = OpenOptions();
  Tap(options, "RestoreIAP");
  const int before = profile().Gold();
  // Here the purchase starts while the restore is already under way. Its first answer pays 27500
  // and uses the purchase up; the repeat of the same id finds nothing waiting, and the larger pack
  // was never asked for.
  SDKManager::Buy("tarnwick.zuzarudo.free.499");
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.499");
  const int paid = profile().Gold();
  EXPECT_EQ(paid, before + 27500);
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.499");
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.1999");
  EXPECT_EQ(Toast(), "payment restored");
  // Compared with paid, not with before: the one rightful payment stays and neither later report
  // adds to it.
  EXPECT_EQ(profile().Gold(), paid);
  EXPECT_EQ(Stored("player_gold"), paid);
}

TEST_F(OptionsTest, AFailedRestoreOnlyTellsThePlayer) {
  AppPlatform::Set(RuntimePlatform::IPhonePlayer);
  OptionUIScene* options = OpenOptions();
  Tap(options, "RestoreIAP");
  // The failure names the product that removes ads, so a handler that looked at the id and not at
  // the outcome would be caught.
  SendFromHost("OnPayFailed", "tarnwick.removeads.free.099");
  EXPECT_EQ(Toast(), "restore failed");
  EXPECT_FALSE(SDKManager::AdRemoved());
}

struct Topic {
  const char* button;
  const char* title;
  const char* text;
};

// Prints just the button name; the texts run to whole paragraphs and would swamp a failure
// message.
std::ostream& operator<<(std::ostream& out, const Topic& t) { return out << t.button; }

// As the player reads them, line breaks included.
const Topic kTopics[] = {
    {"HowToThrow", "How to throw",
     "To throw just swipe your finger in an upward direction, taking your finger off the screen when you wish to release the dart.\n\nYour style of throw will effect your darts trajectory.\nThe longer and faster your swipe the higher your dart will fly.\n\nTip: Try Practice mode. There you can perfect your throw!"},
    {"X01Rules", "X01 Rules",
     "The game starts with a score of X01. The objectives is to get to exactly zero by throwing rounds of three darts and subtracting the sum of those darts from your current score. \n\nOnce a player’s score reaches exactly zero, he wins the game. \n\nThe players must hit a double that makes their score exactly zero to win the game.\n\nYou bust if you end up with less than zero. You also bust if you end up with 1, or exactly zero but with a dart that not hit a double. \n\nWhen you bust, all darts you threw in that round do not count and your round is over.\n\n"},
    {"CountupRules", "Count-up Rules",
     "Count-up has eight rounds in total and the only objective is to accumulate as many points as you can with each dart.\n\nAt the end of the game, the one with the highest points wins.\n\nThe strategy is quite simple, aiming at the triple or bullseye to get more points with each dart.\n"},
    {"CricketRules", "Cricket Rules",
     "Close the numbers 15 to 20 and the bullseye by hitting three darts in each number, either a single, double or treble, before your opponent dose.\n\nEvery dart that lands on an open number the counts towards your overall score if your opponent has yet to close that specific number themselves.\n\nTo win, close all the numbers and have a higher score than your opponent.\n"},
    {"AroundTheClockRules", "Around the Clock Rules",
     "You need to hit every number in ascending order, starting from 1 and all the way up to 20 and Bull.\r\rYou can not move to next until you hit the current number.\r"},
};

class HelpTopicTest : public OptionsTest, public ::testing::WithParamInterface<Topic> {};

TEST_P(HelpTopicTest, ShowsTheTopicExactlyAndGoesBackStepByStep) {
  const Topic& topic = GetParam();
  OptionUIScene* options = OpenOptions();
  Tap(options, "HelpButton");
  EXPECT_FALSE(options->optionPanel->activeSelf());
  // An assert, because the taps that follow need this panel on screen.
  ASSERT_TRUE(options->howToPlayPanel->activeSelf());

  TapIn(options->howToPlayPanel.get(), topic.button);
  ASSERT_TRUE(options->descriptionPanel->activeSelf());
  EXPECT_FALSE(options->howToPlayPanel->activeSelf());
  EXPECT_EQ(options->descTitleTxt->text(), topic.title);
  // The comparison is byte for byte, so the clock rules must arrive with their carriage returns
  // and not have them turned into line feeds.
  EXPECT_EQ(options->descriptionTxt->text(), topic.text);

  // Back goes up one level at a time: from the description to the topics, and from there to the
  // options.
  TapIn(options->descriptionPanel.get(), "BackButton");
  EXPECT_TRUE(options->howToPlayPanel->activeSelf());
  EXPECT_FALSE(options->descriptionPanel->activeSelf());
  TapIn(options->howToPlayPanel.get(), "BackButton");
  EXPECT_TRUE(options->optionPanel->activeSelf());
  EXPECT_FALSE(options->howToPlayPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpTopicTest, ::testing::ValuesIn(kTopics));

// The panels change at once, their buttons at the same places: a double tap
// on "How to play" would open the topic under it, a double tap on a topic's
// back arrow would leave the topics too. Each second tap presses nothing.
TEST_F(OptionsTest, TheSecondTapOfADoubleTapPressesNothingOnThePanelItOpened) {
  OptionUIScene* options = OpenOptions();
  // Works out the screen point once, before the first tap, and uses it for both. By the second tap
  // the named button may be hidden, and what matters is whatever now lies under that point. The
  // gap of 0.1 seconds has to stay shorter than kPanelSettleSeconds for the second tap to land on
  // an unsettled panel.
  const auto doubleTap = [&](engine::GameObject* panel, const char* name) {
    engine::Vec2 finger;
    ASSERT_TRUE(engine::ScreenCentreOf(*Ovrant::Common::Utility::Util::FindChild(panel, name), finger));
    engine::Tap(backend, finger);
    backend.StepSeconds(0.1f);
    engine::Tap(backend, finger);
    backend.Step();
  };
  doubleTap(options->optionPanel.get(), "HelpButton");
  EXPECT_TRUE(options->howToPlayPanel->activeSelf()) << "the topics, not a topic under the finger";
  EXPECT_FALSE(options->descriptionPanel->activeSelf());

  TapIn(options->howToPlayPanel.get(), "CountupRules");
  ASSERT_TRUE(options->descriptionPanel->activeSelf());
  // TapIn waits before its tap, not after it, so the description has only just appeared. Without
  // this wait the first tap of the pair would be ignored too, and the test would no longer
  // exercise a double tap.
  backend.StepSeconds(OptionUIScene::kPanelSettleSeconds);
  doubleTap(options->descriptionPanel.get(), "BackButton");
  EXPECT_TRUE(options->howToPlayPanel->activeSelf()) << "one step back, not two";
  EXPECT_FALSE(options->optionPanel->activeSelf());

  // Settled, the panel takes its taps.
  TapIn(options->howToPlayPanel.get(), "BackButton");
  EXPECT_TRUE(options->optionPanel->activeSelf());
  EXPECT_TRUE(IsShowing(Scene::OptionUIScene));
}

TEST_F(OptionsTest, ReopeningStartsOnTheOptionsAndBackCloses) {
  OptionUIScene* options = OpenOptions();
  Tap(options, "HelpButton");
  ASSERT_TRUE(options->howToPlayPanel->activeSelf());

  // Closed from the topics, so the window goes away with the wrong panel showing; reopening must
  // put it right.
  options->CloseWindow();
  backend.StepSeconds(1.0f);
  EXPECT_FALSE(IsShowing(Scene::OptionUIScene));
  // The test goes on using the same options pointer, so it relies on a closed window being hidden
  // and shown again, not destroyed.
  manager->ShowUIWindow(Scene::OptionUIScene, true);
  backend.StepSeconds(1.0f);
  EXPECT_TRUE(options->optionPanel->activeSelf());
  EXPECT_FALSE(options->howToPlayPanel->activeSelf());
  // The closing transition moves the panel, so it must be back at its shown place.
  EXPECT_EQ(options->panelRectTrans->anchoredPosition(), options->showPos);

  TapIn(options->optionPanel.get(), "BackButton");
  backend.StepSeconds(1.0f);
  EXPECT_FALSE(IsShowing(Scene::OptionUIScene));
}

}  // namespace
}  // namespace screens_test
