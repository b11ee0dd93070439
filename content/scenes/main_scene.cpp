/*
 * Assembles the main scene and holds the configuration it is built from. The configuration lives
 * in one process-wide slot, filled beforehand by a setter or loader, or on demand by the first
 * build. A build reads it first, registers the dart skins from it, then makes the camera, the
 * window canvas and the overlay, and wakes the game frame last, when all its references exist. The
 * scene registration for the whole game is gathered at the end.
 */
#include "content/scenes/main_scene.h"

#include <cstdio>
#include <string>

#include "common/game_log.h"
#include "common/ui/ui_manager.h"
#include "content/scenes/battle_scene.h"
#include "content/scenes/boot_scene.h"
#include "content/scenes/show_scenes.h"
#include "content/windows/coin_shop_window.h"
#include "content/windows/dart_shop_skins.h"
#include "content/windows/dart_shop_window.h"
#include "content/windows/menu_windows.h"
#include "content/windows/options_window.h"
#include "content/windows/popup_kit.h"
#include "content/windows/rating_window.h"
#include "content/windows/stats_window.h"
#include "darts/audio/audio_manager.h"
#include "darts/audio/game_sounds.h"
#include "darts/audio/sound_library.h"
#include "darts/core/game_configuration_loader.h"
#include "darts/core/game_frame.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ovrant::Darts::Content {
namespace {

using engine::GameObject;
using GameLogic::Core::GameConfiguration;
using GameLogic::Core::GameFrame;
namespace Kit = Windows;

// The one shared slot, returned by reference so that callers can both read and replace it. It is
// null until something is stored.
std::shared_ptr<GameConfiguration>& ChosenConfiguration()
{
    static std::shared_ptr<GameConfiguration> configuration;
    return configuration;
}

// Loads at most once while the slot is filled. A failed load is logged and a default-built
// configuration is stored in its place, so later builds reuse that and do not try the asset again.
std::shared_ptr<GameConfiguration> MainSceneConfiguration()
{
    if (ChosenConfiguration())
        return ChosenConfiguration();
    try {
        ChosenConfiguration() = std::make_shared<GameConfiguration>(GameLogic::Core::LoadGameConfiguration());
    } catch (const std::exception& error) {
        Common::GameLog::LogError(error.what());
        ChosenConfiguration() = std::make_shared<GameConfiguration>();
    }
    return ChosenConfiguration();
}

// Synthesised once per run: every main scene of the process plays the same clips.
const Darts::Common::Audio::GameSounds& Sounds()
{
    static const Darts::Common::Audio::GameSounds sounds = Darts::Common::Audio::SynthesizeGameSounds();
    return sounds;
}

// The toast's text itself stays clear: a label drawn over a dark plate, both
// below it, repeats what it says, so that the toast reads over any screen.
class ToastLabel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> source;
    engine::Ref<engine::Text> label;
    // Late in the frame, so that text set during this frame's Update calls is copied before
    // drawing. The comparison avoids setting an unchanged text again every frame.
    void LateUpdate() override
    {
        if (source && label && label->text() != source->text())
            label->set_text(source->text());
    }
};

// Returns the clear text on the toast's root, the one the game frame writes to. Plate, edge and
// label are its children, so moving the root moves them all.
engine::Text* BuildToast(engine::Transform* canvas)
{
    // Placed 160 below the parent's bottom edge, more than its height of 130, so it rests wholly
    // outside that area until it is moved.
    GameObject* toast = Kit::Element("MessageText", canvas, {0.5f, 0.0f}, {940.0f, 130.0f}, {0.0f, -160.0f});
    engine::Text* text = Kit::AddText(toast, "", 46, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Plate, edge and label are created from back to front; making the label first would put the
    // plate over it.
    Kit::AddPlate(Kit::Stretched("Plate", toast->transform()), engine::Color(0.03f, 0.04f, 0.08f, 0.92f));
    Kit::AddOutline(Kit::Stretched("Edge", toast->transform()), Kit::Palette::kGold);
    GameObject* labelObject = Kit::Stretched("Label", toast->transform(), 16.0f);
    auto* mirror = toast->AddComponent<ToastLabel>();
    mirror->source = text;
    mirror->label = Kit::AddText(labelObject, "", 46, Kit::Palette::kText);
    return text;
}

void BuildClearCamera()
{
    // Draws nothing itself: the screen is cleared even before a backdrop loads.
    auto* camera = GameObject::Create("MainSceneCamera")->AddComponent<engine::Camera>();
    camera->cullingMask = 0;
    // A low depth draws this camera before those with a higher one, so its clear does not wipe
    // their pictures.
    camera->depth = -10.0f;
    camera->backgroundColor = engine::Color(0.04f, 0.05f, 0.09f, 1.0f);
}

void BuildWindowManager()
{
    GameObject* object = GameObject::CreateUI("UIManager");
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;
    Kit::ExpandToFit(canvas);
    object->AddComponent<Common::UI::UIManager>();
}

void BuildMainScene(engine::Scene&)
{
    const std::shared_ptr<GameConfiguration> configuration = MainSceneConfiguration();
    // Needs the loaded configuration, and runs before any window of this scene can ask for a skin.
    Kit::RegisterDartSkinAssets(configuration->dartConfiguration);
    BuildClearCamera();
    BuildWindowManager();

    GameObject* overlay = GameObject::CreateUI("OverlayCanvas");
    auto* overlayCanvas = overlay->AddComponent<engine::Canvas>();
    // Above the window canvas, which sorts at 10, so toast and red dot stay visible over open
    // windows.
    overlayCanvas->sortingOrder = 40;
    Kit::ExpandToFit(overlayCanvas);
    // The toast rises from below the screen's safe bottom edge to just above it.
    engine::Text* toast = BuildToast(Kit::SafeContent(overlay, engine::Vec2(0.0f)));
    GameObject* redDot = Kit::Element("RedDot", overlay->transform(), {0.5f, 0.5f}, {24.0f, 24.0f}, {0.0f, 0.0f});
    Kit::AddFill(redDot, engine::Color(1.0f, 0.1f, 0.1f, 1.0f));

    // Built inactive: the creation hooks run once every scene-set value is in place.
    GameObject* frameObject = GameObject::Create("GameFrame");
    frameObject->SetActive(false);
    // A child of the inactive frame, so the audio components wait for the same activation as the
    // frame itself.
    GameObject* audioObject = GameObject::Create("AudioManager", frameObject->transform());
    audioObject->AddComponent<Darts::Common::Audio::SoundLibrary>()->soundGroups = Sounds().soundGroups;
    auto* audio = audioObject->AddComponent<Darts::Common::Audio::AudioManager>();

    auto* frame = frameObject->AddComponent<GameFrame>();
    frame->gameConfiguration = configuration;
    frame->runStartUp = true;
    frame->audioManager = audio;
    frame->gameBgm = Sounds().gameBgm;
    frame->battleBgm = Sounds().battleBgm;
    frame->messageText = toast;
    frame->yOffset = 240.0f;
    frame->moveType = engine::Ease::OutBack;
    frame->moveDuration = 0.45f;
    frame->stayDuration = 1.6f;
    frame->redDot = redDot;
    frameObject->SetActive(true);
}

}  // namespace

// Affects main scenes built afterwards; a frame that already exists keeps its own shared pointer.
// Passing null empties the slot, and the next build loads the asset.
void SetMainSceneConfiguration(std::shared_ptr<GameConfiguration> configuration)
{
    ChosenConfiguration() = std::move(configuration);
}

// Unlike the fallback in MainSceneConfiguration, a failure here stores nothing. The load finishes
// before the setter is called, so a thrown error leaves an earlier configuration in place.
bool LoadMainSceneConfiguration()
{
    try {
        SetMainSceneConfiguration(std::make_shared<GameConfiguration>(GameLogic::Core::LoadGameConfiguration()));
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "darts: %s\n", error.what());
        return false;
    }
}

void RegisterMainScene() { engine::SceneRegistry::Register(kMainScenePath, BuildMainScene); }

// Gathers the registrations so that start-up needs a single call. A scene left out here can't be
// loaded by its path unless something else registers it.
void RegisterGameScenes()
{
    RegisterBootScene();
    RegisterMainScene();
    RegisterShowcaseScenes();
    RegisterBattleScene();
    Windows::RegisterMenuWindowScenes();
    Windows::RegisterShopWindowScene();
    Windows::RegisterCoinShopWindowScene();
    Windows::RegisterOptionWindowScene();
    Windows::RegisterCommentWindowScene();
    Windows::RegisterStatsWindowScene();
}

}  // namespace Ovrant::Darts::Content
