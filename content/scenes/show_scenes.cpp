/*
 * Builds two display scenes: the board with a moving camera, and a single dart drawn into a
 * texture for the shop. The camera moves are rows of a table; each row becomes an animation clip
 * and a controller state, and the clips drive the pivot and camera by object path. Both scenes use
 * MakeDart for their darts. Each root stays inactive until its components and references are in
 * place, then wakes as a whole.
 */
#include "content/scenes/show_scenes.h"

#include <memory>
#include <string>

#include "content/art/art_objects.h"
#include "content/art/dart_art.h"
#include "darts/core/game_const_define.h"
#include "darts/ui/shop_show_scene_control.h"
#include "darts/ui/show_main_scene_control.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace Ovrant::Darts::Content {
namespace {

using engine::AnimationCurve;
using engine::GameObject;
using engine::Vec3;
using GameLogic::Core::GameConstDefine;

// Animation curves find their objects by these paths, counted from the object that holds the
// Animator. Renaming or reparenting the pivot or camera without changing the paths leaves the
// moves without a target.
constexpr const char* kPivot = "Pivot";
constexpr const char* kCameraPath = "Pivot/ShowcaseCamera";
constexpr float kCameraDrop = -0.08f;
// The moves shift the picture by a pixel or less a frame: posed 30 times a
// second they look the same, and the frames between copy the still picture.
constexpr float kCameraPosesPerSecond = 30.0f;

// One camera move: the pivot's turn about the board (yaw, pitch) and the
// camera's distance, each from a start to an end value. The camera stands a
// little below the board's centre, so the board sits above the menu buttons.
struct CameraMove {
    // Names both the clip and the controller state.
    const char* name;
    float seconds;
    float yawFrom, yawTo;
    float pitchFrom, pitchTo;
    float distanceFrom, distanceTo;
};

// Values follow the field order. The first row lasts 7 seconds, turns the yaw from 8 to -4 and the
// pitch from 4 to 2, and brings the camera from 3.0 to 2.5.
constexpr CameraMove kMoves[] = {
    {"ShowSlowPush", 7.0f, 8.0f, -4.0f, 4.0f, 2.0f, 3.0f, 2.5f},
    {"ShowOrbitLeft", 8.0f, -32.0f, -14.0f, 6.0f, 3.0f, 2.8f, 2.6f},
    {"ShowOrbitRight", 8.0f, 30.0f, 12.0f, -2.0f, 3.0f, 2.7f, 2.5f},
    {"ShowCloseUp", 6.0f, 6.0f, 14.0f, 8.0f, 5.0f, 1.7f, 1.45f},
};

// Pitch goes to the x angle and yaw to the y angle, with roll held at 0. Turning the pivot swings
// the camera round the board, while the camera itself only slides along its local z.
std::shared_ptr<engine::AnimationClip> MoveClip(const CameraMove& move)
{
    auto clip = std::make_shared<engine::AnimationClip>(move.name, move.seconds);
    const auto ease = [&](float from, float to) { return AnimationCurve::EaseInOut(0.0f, from, move.seconds, to); };
    clip->SetLocalEulerCurves(kPivot, ease(move.pitchFrom, move.pitchTo), ease(move.yawFrom, move.yawTo),
                              AnimationCurve::Constant(0.0f, move.seconds, 0.0f));
    // Negated because the camera stands on the negative side: a distance of 3.0 to 2.5 becomes z
    // -3.0 to -2.5. The x and y set by the scene builder stay untouched, which preserves the
    // camera's drop.
    clip->SetCurve(kCameraPath, engine::AnimatedProperty::LocalPositionZ, ease(-move.distanceFrom, -move.distanceTo));
    return clip;
}

// Walks the whole table, so a new row becomes a state without a change here.
std::shared_ptr<engine::AnimatorController> ShowController()
{
    auto controller = std::make_shared<engine::AnimatorController>("ShowMain");
    for (const CameraMove& move : kMoves)
        controller->AddState(move.name, MoveClip(move));
    return controller;
}

// Every dart gets its own material and texture, named after it, such as StuckDart0Skin. Changing
// the skin of one dart therefore leaves the others as they are.
engine::GameObject* MakeDart(const std::string& name, engine::Transform* parent, const Art::DartSkinStyle& style)
{
    GameObject* dart = GameObject::Create(name, parent);
    auto material = std::make_shared<engine::Material>(name + "Skin");
    material->mainTexture = Art::MakeDartSkinTexture(style, (name + "Skin").c_str());
    material->cullBackFaces = true;
    dart->AddComponent<engine::MeshRenderer>(Art::BuildDartMesh(false), material);
    return dart;
}

// Darts left in the board after a good turn: two in the treble 20, one in the bull.
void StickDarts(engine::Transform* parent)
{
    // The position is that of the tip, and euler leans the dart in x and y and rolls it about its
    // own axis in z. The differing rolls of 20, 75 and 140 keep the flights from lining up.
    struct Stuck {
        Vec3 tip;
        Vec3 euler;
    };
    const Stuck darts[] = {
        {{-0.006f, 0.103f, 0.012f}, {-6.0f, 4.0f, 20.0f}},
        {{0.009f, 0.101f, 0.012f}, {-3.0f, -5.0f, 75.0f}},
        {{0.002f, -0.004f, 0.012f}, {-8.0f, 2.0f, 140.0f}},
    };
    int index = 0;
    for (const Stuck& stuck : darts) {
        GameObject* dart = MakeDart("StuckDart" + std::to_string(index++), parent, Art::PlayerDartStyle());
        // A world position, although the dart has a parent. It matches the board because both root
        // and board stand at the origin; moving the root would need local positions here.
        dart->transform()->set_position(stuck.tip);
        dart->transform()->set_localEulerAngles(stuck.euler);
    }
}

void BuildShowMainScene(engine::Scene&)
{
    GameObject* root = GameObject::Create("ShowMainScene");
    root->SetActive(false);
    const Vec3 boardCentre(0.0f);
    Art::CreateRoom(root->transform(), boardCentre);
    Art::CreateDartBoard(root->transform(), boardCentre, 0);
    StickDarts(root->transform());

    GameObject* pivot = GameObject::Create(kPivot, root->transform());
    GameObject* cameraObject = GameObject::Create("ShowcaseCamera", pivot->transform());
    // Starts at the first move's opening distance, z -3.0, so the camera already has a sensible
    // pose before a clip drives it.
    cameraObject->transform()->set_localPosition(Vec3(0.0f, kCameraDrop, -kMoves[0].distanceFrom));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 42.0f;
    camera->keepWidthAspect = 9.0f / 16.0f;  // the board stays whole on a narrower screen
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 20.0f;
    camera->backgroundColor = engine::Color(0.05f, 0.04f, 0.04f, 1.0f);

    // On the root, because the curve paths begin with its child Pivot. The sample rate limits how
    // often the camera is posed, not how long a move lasts.
    root->AddComponent<engine::Animator>(ShowController())->sampleRate = kCameraPosesPerSecond;
    root->AddComponent<GameLogic::ShowMainSceneControl>();
    root->SetActive(true);
}

void BuildShopShowScene(engine::Scene&)
{
    // Far from the board, so that no other camera sees the preview.
    GameObject* root = GameObject::Create("ShopShowScene");
    root->SetActive(false);
    // The board showcase camera sees no further than 20 units, so 60 below is well out of its
    // reach.
    root->transform()->set_position(Vec3(0.0f, -60.0f, 0.0f));

    GameObject* stand = GameObject::Create("PreviewStand", root->transform());
    // Lying across the picture, tip to the right, turning about its own axis.
    stand->transform()->set_localEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    GameObject* dart = MakeDart("PreviewDart", stand->transform(), Art::PlayerDartStyle());
    // The dart's origin is its tip, with the body behind it. Half a length forward brings its
    // middle onto the stand's centre, so it sits in the middle of the picture.
    dart->transform()->set_localPosition(Vec3(0.0f, 0.0f, Art::kDartLength * 0.5f));

    GameObject* lightObject = GameObject::Create("PreviewLight", root->transform());
    lightObject->transform()->set_localPosition(Vec3(-0.2f, 0.3f, -0.4f));
    auto* light = lightObject->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    // Short enough to light the preview without reaching the board's scene 60 units above.
    light->range = 2.0f;

    GameObject* cameraObject = GameObject::Create("ShopShowCamera", root->transform());
    cameraObject->transform()->set_localPosition(Vec3(0.0f, 0.0f, -0.22f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 40.0f;
    camera->nearClipPlane = 0.02f;
    camera->farClipPlane = 2.0f;
    // Zero alpha keeps the texture transparent around the dart, so whatever shows it can put its
    // own background behind.
    camera->backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    // With a target texture the camera draws into it instead of onto the screen.
    camera->targetTexture = std::make_shared<engine::RenderTexture>("ShopPreview", kShopPreviewWidth, kShopPreviewHeight);

    auto* control = root->AddComponent<GameLogic::ShopShowSceneControl>();
    control->dartGo = dart;
    control->showCamera = camera;
    control->rotateSpeed = 60.0f;
    // Wakes the control only after its dart, camera and speed are set.
    root->SetActive(true);
}

}  // namespace

// Registered under the shared path constants, so code that loads by the same constants finds these
// builders.
void RegisterShowcaseScenes()
{
    engine::SceneRegistry::Register(GameConstDefine::GAME_SHOW_MAIN_SCENE_PATH, BuildShowMainScene);
    engine::SceneRegistry::Register(GameConstDefine::SHOP_SHOW_SCENE_PATH, BuildShopShowScene);
}

}  // namespace Ovrant::Darts::Content
