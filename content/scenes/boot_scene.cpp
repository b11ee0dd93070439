/*
 * Builds the start-up screen in code: a camera that only clears to black, a canvas with one group
 * per logo, and a BootScript that receives the groups' images. The script's object stays inactive
 * until its list is filled, so its creation hooks don't see an empty one.
 */
#include "content/scenes/boot_scene.h"

#include <string>

#include "common/boot_script.h"
#include "content/windows/popup_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ovrant::Darts::Content {
namespace {

using engine::GameObject;
namespace Kit = Windows;

// The text and colour of one logo; name becomes the name of its object in the scene.
struct Logo {
    const char* name;
    const char* title;
    const char* line;
    engine::Color color;
};

// Returns the group's clear parent image, not the visible text, because that is what BootScript
// keeps in its list.
engine::Image* BuildLogo(engine::Transform* parent, const Logo& logo)
{
    GameObject* object = Kit::Stretched(logo.name, parent);
    // A clear image carries the group; the picture is its children.
    engine::Image* image = Kit::AddFill(object, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    GameObject* title = Kit::Element("Title", object->transform(), {0.5f, 0.5f}, {1000.0f, 220.0f}, {0.0f, 40.0f});
    Kit::AddText(title, logo.title, 150, logo.color)->fontStyle = engine::FontStyle::Bold;
    GameObject* line = Kit::Element("Line", object->transform(), {0.5f, 0.5f}, {900.0f, 80.0f}, {0.0f, -100.0f});
    Kit::AddText(line, logo.line, 44, Kit::Palette::kSoftText);
    return image;
}

void BuildBootScene(engine::Scene&)
{
    GameObject* cameraObject = GameObject::Create("BootCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // An empty mask keeps scene objects out of this camera's picture; it supplies just the
    // background.
    camera->cullingMask = 0;
    camera->backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);

    GameObject* canvasObject = GameObject::CreateUI("BootCanvas");
    Kit::ExpandToFit(canvasObject->AddComponent<engine::Canvas>());
    GameObject* holder = GameObject::Create("Boot");
    holder->SetActive(false);
    auto* boot = holder->AddComponent<Common::BootScript>();
    const Logo logos[] = {
        {"StudioLogo", "OVRANT", "g a m e s", engine::Color(0.95f, 0.95f, 0.97f, 1.0f)},
        {"GameLogo", "DARTS", "aim  -  swipe  -  score", Kit::Palette::kGold},
    };
    // The array order becomes the order of logoImages, studio first.
    for (const Logo& logo : logos) {
        Common::BootScript::LogoImage entry;
        entry.image = BuildLogo(canvasObject->transform(), logo);
        boot->logoImages.push_back(entry);
    }
    boot->firstShow = true;
    // Must stay the last step: activating earlier would start the script before firstShow and the
    // logos are set.
    holder->SetActive(true);
}

}  // namespace

void RegisterBootScene() { engine::SceneRegistry::Register(kBootScenePath, BuildBootScene); }

}  // namespace Ovrant::Darts::Content
