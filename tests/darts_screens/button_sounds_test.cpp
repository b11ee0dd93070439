// Which buttons of these windows tap: the coin shop's do, the dart shop's,
// the options' and the rating prompt's stay silent.

#include <memory>
#include <vector>

#include "darts/audio/audio_manager.h"
#include "darts/audio/sound_library.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "tests/engine_audio/null_audio_device.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

using Ovrant::Darts::Common::Audio::AudioManager;
using Ovrant::Darts::Common::Audio::SoundGroup;
using Ovrant::Darts::Common::Audio::SoundLibrary;

class ButtonSoundsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(engine::AudioSystem::UseDevice(std::make_unique<engine::NullAudioDevice>(),
                                               engine::AudioFormat{48000, 2, 480}));
    engine::GameObject* object = engine::GameObject::Create("AudioManager");
    object->SetActive(false);
    // A long tap, so that a played one is still sounding when counted.
    auto tap = std::make_shared<engine::AudioClip>("tap", 48000, 1, std::vector<float>(48000 * 5, 0.25f));
    object->AddComponent<SoundLibrary>()->soundGroups = {SoundGroup{"Tap", {tap}}};
    frame->audioManager = object->AddComponent<AudioManager>();
    object->SetActive(true);
  }

  void TearDown() override {
    engine::AudioSystem::Shutdown();
    ScreensTest::TearDown();
  }

  // Voices started by a tap on the named element.
  int SoundsOf(Scene scene, const char* element) {
    UIWindow* window = manager->GetUIWindow(scene);
    if (!window || !window->gameObject()->activeSelf()) {
      manager->ShowUIWindow(scene, true);
      backend.StepSeconds(1.0f);
      window = manager->GetUIWindow(scene);
    }
    const int before = engine::AudioSystem::Mixer().ActiveVoiceCount();
    Tap(window, element);
    return engine::AudioSystem::Mixer().ActiveVoiceCount() - before;
  }
};

TEST_F(ButtonSoundsTest, CoinShopButtonsTap) {
  EXPECT_EQ(SoundsOf(Scene::CoinShopUIScene, "WatchVideo"), 1);
  EXPECT_EQ(SoundsOf(Scene::CoinShopUIScene, "BuyButton"), 1);
  EXPECT_EQ(SoundsOf(Scene::CoinShopUIScene, "BackButton"), 1);
}

TEST_F(ButtonSoundsTest, TheOtherWindowsStaySilent) {
  EXPECT_EQ(SoundsOf(Scene::ShopUIScene, "BuyButton"), 0);
  EXPECT_EQ(SoundsOf(Scene::OptionUIScene, "HelpButton"), 0);
  EXPECT_EQ(SoundsOf(Scene::CommentUIScene, "CloseButton"), 0);
}

}  // namespace
}  // namespace screens_test
