/*
 * Builds the dart battle scene entirely in code and registers the builder under the battle scene
 * path. The room and board come first, then the cameras with their two animators, and then a
 * GenerateBattleControl that receives pointers to all of these. The score popup, the HUD and the
 * throw guide follow, each writing its own parts into that same control, which is how the battle
 * logic reaches the scene. Layers decide which camera sees what, and animation clips find their
 * targets by object name, so names and masks have to agree across the helpers.
 */
#include "content/scenes/battle_scene.h"

#include <string>

#include "content/art/art_objects.h"
#include "content/art/hand_art.h"
#include "content/windows/popup_kit.h"
#include "darts/audio/audio_manager.h"
#include "darts/core/game_frame.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/generate_battle_control.h"
#include "darts/ui/battle_hud_builder.h"
#include "darts/ui/common_battle_ui.h"
#include "darts/ui/cricket_battle_ui.h"
#include "darts/ui/highlight_control.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ovrant::Darts::Content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using GameLogic::Battle::DartTarget;
using GameLogic::Battle::GenerateBattleControl;
using GameLogic::Core::GameConstDefine;
using GameLogic::UI::CommonBattleUI;
using GameLogic::UI::CricketBattleUI;

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGold{1.0f, 0.84f, 0.25f, 1.0f};

// The opening: the perspective camera glides from the doorway pose to the
// resting pose in front of the board.
constexpr float kOpeningSeconds = 2.5f;
// The result rig closes in on the last dart before it starts walking round it.
constexpr float kResultFocusSeconds = 1.0f;

// The cast is unchecked, so the object must have been made with CreateUI, as UiObject and
// AddCanvas do; a plain GameObject::Create object must not be passed.
engine::RectTransform* Rect(GameObject* object) { return static_cast<engine::RectTransform*>(object->transform()); }

// Both anchors sit on one point, so the size is the rectangle's own size and does not stretch with
// the parent, and the position is an offset from that point. An anchor of {0.5, 0} with position
// {0, 40} means 40 units above the middle of the parent's bottom edge.
GameObject* UiObject(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 position, Vec2 size)
{
    GameObject* object = GameObject::CreateUI(name, parent);
    engine::RectTransform* rect = Rect(object);
    rect->SetAnchors(anchor, anchor);
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    return object;
}

// Labels opt out of raycasts so that they do not take touches meant for what lies beneath them.
engine::Text* AddText(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                      int fontSize, const std::string& value, const engine::Color& color = kWhite)
{
    GameObject* object = UiObject(name, parent, anchor, position, size);
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    text->set_color(color);
    text->set_text(value);
    return text;
}

// Gives a plain tinted rectangle; a caller that wants a picture sets the sprite afterwards, as
// BuildGuide does for the hand. Like the labels, it ignores raycasts.
engine::Image* AddImage(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                        const engine::Color& color)
{
    GameObject* object = UiObject(name, parent, anchor, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->set_color(color);
    image->raycastTarget = false;
    return image;
}

engine::Canvas* AddCanvas(const std::string& name, int sortingOrder)
{
    GameObject* object = GameObject::CreateUI(name);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    Windows::ExpandToFit(canvas);
    return canvas;
}

// Sets the orthographic size and the field of view alike, so either kind of camera is complete and
// only the flag chooses between them. Depth is the drawing order: in this scene perspective is 0,
// orthographic 1, score popup 2 and result 3, so a later one draws over an earlier one.
engine::Camera* AddCamera(const std::string& name, engine::Transform* parent, bool orthographic, float depth)
{
    GameObject* object = GameObject::Create(name, parent);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = kBattleOrthographicSize;
    camera->fieldOfView = 40.0f;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 20.0f;
    camera->depth = depth;
    camera->backgroundColor = engine::Color(0.05f, 0.04f, 0.04f, 1.0f);
    return camera;
}

// An empty root object that serves only as a stored position and rotation. The position must
// differ from lookAt, or there is no direction to build the rotation from.
engine::Transform* Pose(const std::string& name, const Vec3& position, const Vec3& lookAt)
{
    engine::Transform* pose = GameObject::Create(name)->transform();
    pose->set_position(position);
    pose->set_rotation(engine::math::LookRotation(lookAt - position));
    return pose;
}

// The listener keeps a Ref, not a raw pointer, and asks it for the control at every click, so a
// click does nothing once the Ref yields null. A missing button is skipped, which lets BuildHud
// pass on whatever PauseButtonOf returns.
void BindPause(engine::Button* button, GenerateBattleControl& setup)
{
    if (button == nullptr)
        return;
    engine::Ref<GenerateBattleControl> owner(&setup);
    button->onClick.AddListener([owner] {
        if (GenerateBattleControl* control = owner.get())
            control->OnPause();
    });
}

// Both score displays, common and Cricket, are built on one canvas and handed to the control
// together; nothing here picks between them.
void BuildHud(GenerateBattleControl& setup, DartTarget& board)
{
    engine::Canvas* canvas = GameLogic::UI::BuildBattleHudCanvas();
    CommonBattleUI* common = GameLogic::UI::BuildCommonBattleUI(canvas->transform());
    CricketBattleUI* cricket = GameLogic::UI::BuildCricketBattleUI(canvas->transform());
    setup.commonBattleUI = common;
    setup.cricketBattleUI = cricket;
    engine::Button* commonPause = GameLogic::UI::PauseButtonOf(*common);
    BindPause(commonPause, setup);
    BindPause(GameLogic::UI::PauseButtonOf(*cricket), setup);
    // Only the common display's button is stored as pauseBtnGo; the Cricket one is bound to the
    // same pause action but not kept.
    if (commonPause)
        setup.pauseBtnGo = commonPause->gameObject();
    setup.highlightControl = GameLogic::UI::BuildHighlightControl(board.transform(), board.Radii());
}

void BuildGuide(GenerateBattleControl& setup)
{
    engine::Canvas* canvas = AddCanvas("GuideCanvas", 4);
    // Above the Cricket marks along the bottom, clear of a notch.
    GameObject* guide = UiObject("Guide", Windows::SafeContent(canvas->gameObject()), {0.5f, 0.0f}, {0.0f, 840.0f},
                                 {1080.0f, 900.0f});
    // The hand is placed by its fingertip, which starts above the hint text
    // and travels up the screen with the guide's swipe.
    constexpr float kHandHeight = 220.0f;
    setup.finger = AddImage("Finger", guide->transform(), {0.5f, 0.0f}, {0.0f, 300.0f},
                            {kHandHeight * Art::kHandAspect, kHandHeight}, kWhite);
    setup.finger->sprite = Art::GuideHandSprite();
    // With the pivot on the fingertip, the anchored position places the tip and not the picture's
    // centre. The tip is 0.93 of 220, about 205 units above the picture's bottom edge, so at
    // height 300 that edge lies near 95, above the hint text at 40.
    Rect(setup.finger->gameObject())->set_pivot(Art::kHandTip);
    setup.guideText = AddText("GuideText", guide->transform(), {0.5f, 0.0f}, {0.0f, 40.0f}, {900.0f, 80.0f}, 46,
                              "Swipe up to throw the dart");
    setup.fingerDuration = 1.0f;
    // A child of the canvas and not of the guide, so hiding or moving the guide leaves it alone;
    // that is why it is switched off separately.
    setup.redDot = AddImage("RedDot", canvas->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {16.0f, 16.0f},
                            engine::Color(1.0f, 0.1f, 0.1f, 1.0f));
    setup.redDot->gameObject()->SetActive(false);
    guide->SetActive(false);
    setup.guideGo = guide;
}

// Eases the camera's position from one point to the other, one curve per axis, and leaves its
// rotation alone. The curves are local to the animator's object while the points passed in are
// world positions; the two agree only as long as BattleSetup stays unmoved at the origin.
std::shared_ptr<engine::AnimatorController> OpeningController(const Vec3& from, const Vec3& to)
{
    auto clip = std::make_shared<engine::AnimationClip>("Opening", kOpeningSeconds);
    const auto axis = [&](float a, float b) { return engine::AnimationCurve::EaseInOut(0.0f, a, kOpeningSeconds, b); };
    // This path must match the name of the camera created under BattleSetup, or the clip has
    // nothing to move.
    clip->SetLocalPositionCurves("PerspectiveCamera", axis(from.x, to.x), axis(from.y, to.y), axis(from.z, to.z));
    auto controller = std::make_shared<engine::AnimatorController>("BattleOpening");
    controller->AddState("Opening", clip);
    return controller;
}

// A chain of three states: it waits in the initial state, which has no clip, until the "play" bool
// is set, runs the focus clip once to its end (exit time 1.0), then passes to the walk.
std::shared_ptr<engine::AnimatorController> ResultController()
{
    auto focus = std::make_shared<engine::AnimationClip>("ResultFocus", kResultFocusSeconds);
    // Starts at -1.4, the local z at which BuildBattleScene puts ResultCamera, so the move begins
    // without a jump, and halves the distance to the rig's centre. Change both together.
    focus->SetCurve("ResultCamera", engine::AnimatedProperty::LocalPositionZ,
                    engine::AnimationCurve::EaseInOut(0.0f, -1.4f, kResultFocusSeconds, -0.7f));
    auto walk = std::make_shared<engine::AnimationClip>("CameraWalking", 8.0f, true);
    // The empty path means the animator's own object. Turning the rig from -25 to 25 degrees in 8
    // seconds, 6.25 degrees a second, carries the child camera on an arc around the rig's centre.
    walk->SetCurve("", engine::AnimatedProperty::LocalEulerY, engine::AnimationCurve::Linear(0.0f, -25.0f, 8.0f, 25.0f));

    auto controller = std::make_shared<engine::AnimatorController>("BattleResult");
    controller->AddParameter("play", engine::AnimatorParameterType::Bool);
    controller->AddState(GameConstDefine::RESULT_ANIMATOR_INIT_STATE).AddTransition("ResultFocus").If("play");
    controller->AddState("ResultFocus", focus).AddTransition(GameConstDefine::RESULT_ANIMATOR_CAMERA_WALKING).ExitTime(1.0f);
    controller->AddState(GameConstDefine::RESULT_ANIMATOR_CAMERA_WALKING, walk).SetTag(GameConstDefine::RESULT_ANIMATOR_FINAL_TAG);
    return controller;
}

void BuildBattleScene(engine::Scene&)
{
    // RegisterBattleScene calls this as well, so it has to bear being called more than once.
    Art::RegisterDartPrefabs();
    const int dartLayer = engine::LayerMask::Define(GameConstDefine::DART_LAYER_NAME);
    const int scoreLayer = engine::LayerMask::Define(GameConstDefine::DART_UISCORE_LAYER_NAME);
    // Culling masks hold one bit per layer: layer 8, say, becomes 256. The layer numbers must
    // therefore lie between 0 and 31.
    const uint32_t dartBit = 1u << dartLayer;
    const uint32_t scoreBit = 1u << scoreLayer;

    const Vec3 boardCentre(0.0f, kBattleBoardHeight, 0.0f);
    Art::CreateRoom(nullptr, boardCentre);
    DartTarget* board = Art::CreateDartBoard(nullptr, boardCentre, 9);
    // The hit sound goes through the game frame's audio manager, when there is one.
    board->playSoundEffect = [](std::string_view soundName, float volumeScale) {
        // The audio manager is looked up at each hit and not captured, so the board holds no
        // pointer that could outlive it.
        if (!GameLogic::Core::GameFrame::HasInstance())
            return;
        if (Ovrant::Darts::Common::Audio::AudioManager* audio =
                GameLogic::Core::GameFrame::Instance()->audioManager.get())
            audio->PlaySound2D(soundName, volumeScale);
    };

    const Vec3 playEye = boardCentre + Vec3(0.0f, -kBattleCameraDrop, -kBattleCameraDistance);
    // These two points feed both the pose objects and the opening clip, which keeps their ends in
    // step. The glide runs from about 4.5 units away, off to one side, to about 1.6 units almost
    // straight in front.
    const Vec3 openingEye = boardCentre + Vec3(1.6f, 0.6f, -4.2f);
    const Vec3 restingEye = boardCentre + Vec3(0.0f, 0.1f, -1.6f);
    board->camInitTrans = Pose("CamInitPose", openingEye, boardCentre);
    board->camPerspecEndTrans = Pose("CamPerspecEndPose", restingEye, boardCentre);

    GameObject* setupObject = GameObject::Create("BattleSetup");
    auto* opening = setupObject->AddComponent<engine::Animator>(OpeningController(openingEye, restingEye));
    // Starts disabled so the opening does not play by itself as soon as the scene exists; the
    // control gets the animator through its anim field.
    opening->set_enabled(false);

    engine::Camera* ortho = AddCamera("OrthoCamera", nullptr, true, 1.0f);
    ortho->gameObject()->set_tag("MainCamera");
    ortho->transform()->set_position(playEye);
    // The score layer is left to the popup camera, which stands at the same place with the same
    // orthographic size, so the two views line up.
    ortho->cullingMask = ~scoreBit;
    engine::Camera* popupCamera = AddCamera("UIScoreCamera", nullptr, true, 2.0f);
    popupCamera->transform()->set_position(playEye);
    popupCamera->cullingMask = scoreBit;
    // Clears depth only: the orthographic camera's picture stays on screen, and the popup is not
    // hidden by the board or darts already drawn.
    popupCamera->clearFlags = engine::CameraClearFlags::Depth;
    engine::Camera* perspective = AddCamera("PerspectiveCamera", setupObject->transform(), false, 0.0f);
    // Sees neither darts nor score popups, only the room and the board. It starts disabled, as
    // does the result camera, so the orthographic pair draws the scene at first.
    perspective->cullingMask = ~(dartBit | scoreBit);
    perspective->transform()->set_position(restingEye);
    perspective->set_enabled(false);

    GameObject* resultRig = GameObject::Create("ResultRig");
    auto* resultAnimator = resultRig->AddComponent<engine::Animator>(ResultController());
    engine::Camera* resultCamera = AddCamera("ResultCamera", resultRig->transform(), false, 3.0f);
    resultCamera->transform()->set_localPosition(Vec3(0.0f, 0.05f, -1.4f));
    resultCamera->set_enabled(false);

    auto* setup = setupObject->AddComponent<GenerateBattleControl>();
    setup->dartTarget = board;
    setup->dartsParentTrans = GameObject::Create("Darts")->transform();
    setup->cameraOrtho = ortho;
    setup->cameraUIScore = popupCamera;
    setup->cameraPerspec = perspective;
    setup->resultCamera = resultCamera;
    setup->resultAnimator = resultAnimator;
    setup->camPerspecParent = GameObject::Create("RoundEndPivot")->transform();
    setup->anim = opening;

    GameObject* trail = GameObject::Create("DartTrail");
    setup->trailRenderer = trail->AddComponent<engine::TrailRenderer>();
    trail->SetActive(false);

    engine::Canvas* scoreCanvas = AddCanvas("ScoreCanvas", 3);
    scoreCanvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    scoreCanvas->worldCamera = ortho;
    engine::Text* popup = AddText("ScoreText", scoreCanvas->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 120.0f},
                                  80, "", kGold);
    popup->gameObject()->SetActive(false);
    // Has to come after ScoreText is added, since it sets the layer on the children present at
    // this moment. A child added later needs the layer set on its own.
    scoreCanvas->gameObject()->SetLayerRecursively(scoreLayer);
    setup->scoreCanvas = scoreCanvas;
    setup->scoreText = popup;
    setup->scoreTextOffsetY = 120.0f;
    // Below the score panels and the round counter.
    setup->scoreTextTopClearance = 320.0f;
    setup->scoreTextMoveDuration = 1.0f;
    setup->scoreTextMoveType = engine::Ease::OutQuint;
    setup->fadeAlpha = 0.0f;
    setup->scoreTextFadeDuration = 1.2f;

    // Both helpers write into the control, and the highlight is attached to the board, so the two
    // must exist by now.
    BuildHud(*setup, *board);
    BuildGuide(*setup);
}

}  // namespace

// Only stores the builder under its path; the objects are created when the builder is run. Call it
// before the battle scene is first loaded.
void RegisterBattleScene()
{
    Art::RegisterDartPrefabs();
    engine::SceneRegistry::Register(kBattleScenePath, BuildBattleScene);
}

}  // namespace Ovrant::Darts::Content
