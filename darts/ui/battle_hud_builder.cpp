/*
 * Assembles the battle screen's pieces in code: the canvas, the running-total HUD, the Cricket HUD
 * and the zone overlay on the board. Small helpers place an object and give it an image or text;
 * the public builders combine them and store the created parts in the fields of the component they
 * return. For the two HUDs the root is switched off first, filled, given its component and
 * switched on last, because that component's Awake reads the finished positions and sizes as the
 * places to animate to. Object names matter too: the Cricket rows are later found by name.
 */
#include "darts/ui/battle_hud_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "darts/ui/common_battle_ui.h"
#include "darts/ui/cricket_battle_ui.h"
#include "darts/ui/highlight_control.h"
#include "darts/ui/highlight_meshes.h"
#include "darts/ui/player_score_control.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/safe_area_frame.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace Ovrant::Darts::GameLogic::UI {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;

namespace {

const Color kPanelColor{0.05f, 0.07f, 0.12f, 0.78f};
const Color kSlotColor{1.0f, 1.0f, 1.0f, 0.08f};
const Color kPlayerColor{1.0f, 0.8f, 0.2f, 1.0f};
const Color kNpcColor{0.45f, 0.78f, 1.0f, 1.0f};
const Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color kBannerColor{0.02f, 0.03f, 0.06f, 0.85f};
const Color kMarkColor{1.0f, 0.92f, 0.3f, 1.0f};

// The cast is unchecked, so the object must come from CreateUI, as those of MakeElement and
// MakeStretched do; the zone overlay's objects come from plain Create and must not be passed here.
RectTransform* RectOf(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

// A UI element anchored at one point of its parent.
GameObject* MakeElement(const char* name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position)
{
    GameObject* object = GameObject::CreateUI(name, parent);
    RectTransform* rect = RectOf(object);
    // With both anchors on one point the element does not stretch, so sizeDelta is its full size
    // and anchoredPosition is the distance from the anchor to the pivot. The pause button, for
    // instance, has the middle of its top edge 40 below the parent's top edge.
    rect->SetAnchors(anchor, anchor);
    rect->set_pivot(pivot);
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    return object;
}

// A UI element covering its parent.
GameObject* MakeStretched(const char* name, Transform* parent)
{
    GameObject* object = GameObject::CreateUI(name, parent);
    RectTransform* rect = RectOf(object);
    // Anchors on opposite corners make sizeDelta a difference from the parent's size, so zero
    // means exactly as large as the parent, also after the parent is resized.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->set_sizeDelta({0.0f, 0.0f});
    rect->set_anchoredPosition({0.0f, 0.0f});
    return object;
}

// HUD art never takes touches: a swipe over a panel still throws.
engine::Image* AddImage(GameObject* object, const Color& color)
{
    auto* image = object->AddComponent<engine::Image>();
    image->set_color(color);
    image->raycastTarget = false;
    return image;
}

engine::Text* AddText(GameObject* object, std::string text, int fontSize, const Color& color,
                      TextAnchor alignment = TextAnchor::MiddleCenter)
{
    auto* label = object->AddComponent<engine::Text>();
    label->set_text(std::move(text));
    label->fontSize = fontSize;
    label->set_color(color);
    label->alignment = alignment;
    label->wrap = false;
    label->raycastTarget = false;
    return label;
}

// A soft-edged ring, the third Cricket mark, filled radially.
engine::SpritePtr RingSprite()
{
    // Built once on first use and then shared by the rings of the Cricket rows, so the 128 x 128
    // pixels are computed a single time.
    static engine::SpritePtr sprite;
    if (sprite)
        return sprite;
    constexpr int kSize = 128;
    auto texture = std::make_shared<engine::Texture>("HudRing", kSize, kSize);
    const float centre = (kSize - 1) * 0.5f;
    const float outer = kSize * 0.48f;
    const float inner = kSize * 0.36f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            // The distance inside the nearer edge, cut to 0..1, gives one pixel of smoothing on
            // each side. With outer 61.44 and inner 46.08, a pixel at d = 61 gets alpha 0.44, one
            // at d = 50 gets 1 and one at d = 40 gets 0.
            const float alpha = std::clamp(std::min(outer - d, d - inner), 0.0f, 1.0f);
            texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    texture->filterMode = engine::FilterMode::Bilinear;
    texture->MarkChanged();
    sprite = engine::Sprite::FromTexture(texture, "HudRing");
    return sprite;
}

// Both HUDs use this, each for a button of its own. The face is the click target; the two bars
// come from AddImage with touches off, so a press on a bar still counts for the face behind it.
GameObject* BuildPauseButton(Transform* parent)
{
    GameObject* button = MakeElement("PauseButton", parent, {0.5f, 1.0f}, {0.5f, 1.0f}, {130.0f, 130.0f}, {0.0f, -40.0f});
    engine::Image* face = AddImage(button, kPanelColor);
    // The one HUD element that takes touches.
    face->raycastTarget = true;
    auto* control = button->AddComponent<engine::Button>();
    control->targetGraphic = face;
    for (float x : {-20.0f, 20.0f}) {
        GameObject* bar = MakeElement("PauseBar", button->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {18.0f, 64.0f}, {x, 0.0f});
        AddImage(bar, kTextColor);
    }
    return button;
}

struct PanelPlace {
    const char* name;
    const char* label;
    Color color;
    Vec2 anchor;
};

// Builds one side's panel in a top corner. The control is added before its fields are filled, so
// `parent` should be inactive, as BuildCommonBattleUI's root is; the control then wakes with its
// references set.
PlayerScoreControl* BuildScorePanel(Transform* parent, const PanelPlace& place)
{
    // The anchor doubles as the pivot, so the panel's own corner is placed and the margin must
    // point inward: anchor x 0 gives +30 and x 1 gives -30, while -30 in y moves down from the
    // top.
    const Vec2 margin{place.anchor.x < 0.5f ? 30.0f : -30.0f, -30.0f};
    GameObject* panel = MakeElement(place.name, parent, place.anchor, place.anchor, {420.0f, 250.0f}, margin);
    AddImage(panel, kPanelColor);
    Transform* inside = panel->transform();

    GameObject* name = MakeElement("Name", inside, {0.0f, 1.0f}, {0.0f, 1.0f}, {240.0f, 44.0f}, {18.0f, -8.0f});
    AddText(name, place.label, 32, place.color, TextAnchor::MiddleLeft);
    GameObject* total = MakeElement("FinalScoreTxt", inside, {0.5f, 1.0f}, {0.5f, 1.0f}, {400.0f, 110.0f}, {0.0f, -44.0f});

    auto* control = panel->AddComponent<PlayerScoreControl>();
    control->finalScoreTxt = AddText(total, "0", 96, kTextColor);

    static constexpr std::array<const char*, 3> kShotNames = {"FirstShotTxt", "SecondShotTxt", "ThirdShotTxt"};
    static constexpr std::array<const char*, 3> kDartNames = {"FirstDart", "SecondDart", "ThirdDart"};
    std::array<engine::Ref<engine::Text>*, 3> shots = {&control->firstShotTxt, &control->secondShotTxt,
                                                       &control->thirdShotTxt};
    std::array<engine::Ref<engine::Image>*, 3> darts = {&control->firstDart, &control->secondDart, &control->thirdDart};
    for (int i = 0; i < 3; ++i) {
        // Centres at -135, 0 and 135; slots 125 wide leave gaps of 10 and end 197.5 from the
        // middle, inside the panel's half width of 210.
        const float x = -135.0f + 135.0f * static_cast<float>(i);
        GameObject* slot = MakeElement("Slot", inside, {0.5f, 0.0f}, {0.5f, 0.0f}, {125.0f, 74.0f}, {x, 14.0f});
        AddImage(slot, kSlotColor);
        GameObject* shot = MakeStretched(kShotNames[i], slot->transform());
        *shots[i] = AddText(shot, "", 48, kTextColor);
        GameObject* dart = MakeElement(kDartNames[i], slot->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {14.0f, 58.0f}, {0.0f, 0.0f});
        *darts[i] = AddImage(dart, place.color);
    }
    return control;
}

// Returns the counter object and hands its number text back through `number`: the HUD keeps both,
// one as roundNumGo and one as roundTxt.
GameObject* BuildRoundCounter(Transform* parent, engine::Text*& number)
{
    GameObject* counter = MakeElement("RoundNum", parent, {0.5f, 1.0f}, {0.5f, 1.0f}, {190.0f, 120.0f}, {0.0f, -185.0f});
    AddImage(counter, kPanelColor);
    GameObject* label = MakeElement("RoundLabel", counter->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {180.0f, 40.0f}, {0.0f, -4.0f});
    AddText(label, "ROUND", 28, kTextColor);
    GameObject* value = MakeElement("RoundTxt", counter->transform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {180.0f, 76.0f}, {0.0f, 4.0f});
    number = AddText(value, "1", 60, kPlayerColor);
    return counter;
}

// Builds one number's marks for one side, hidden until SetLockSign shows them. The images are
// stored after the control is added, so the row must be built under an inactive root; otherwise
// its Awake would run with no images and record no rest scales.
CricketLockControl* BuildLockRow(Transform* parent, const std::string& name, Vec2 position)
{
    GameObject* row = MakeElement(name.c_str(), parent, {0.0f, 0.0f}, {0.5f, 0.5f}, {110.0f, 100.0f}, position);
    auto* control = row->AddComponent<CricketLockControl>();
    // The classic marks: a slash, a cross, a ring round the cross.
    for (int i = 0; i < 2; ++i) {
        GameObject* bar = MakeElement(i == 0 ? "Mark1" : "Mark2", row->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {12.0f, 78.0f}, {0.0f, 0.0f});
        bar->transform()->set_localEulerAngles({0.0f, 0.0f, i == 0 ? -45.0f : 45.0f});
        engine::Image* image = AddImage(bar, kMarkColor);
        // SetLockSign animates fillAmount from 0 to 1 on each mark, which is why they are of the
        // filled type.
        image->type = engine::Image::Type::Filled;
        image->fillMethod = engine::Image::FillMethod::Vertical;
        control->lockSignImgs[i] = image;
        bar->SetActive(false);
    }
    // At 92 across, the ring's band runs from about 33 to 44 from the middle, so the bars' ends,
    // 39 out, fall inside it.
    GameObject* ring = MakeElement("Mark3", row->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {92.0f, 92.0f}, {0.0f, 0.0f});
    engine::Image* image = AddImage(ring, kMarkColor);
    image->sprite = RingSprite();
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Radial360;
    image->fillOrigin = 2;
    control->lockSignImgs[2] = image;
    ring->SetActive(false);
    return control;
}

// Column of a Cricket row on the panel: 20 on the left down to 15, then the bull.
int ColumnOfRow(int rowIndex) { return rowIndex == 0 ? 6 : 6 - rowIndex; }

engine::MaterialPtr HighlightMaterial(const Color& color)
{
    auto material = std::make_shared<engine::Material>("ZoneHighlight");
    material->color = color;
    material->lit = false;
    material->blend = engine::BlendMode::Alpha;
    material->depthWrite = false;
    // Over the board's face and numbers, under the darts' trails.
    material->renderQueue = engine::render_queue::kTransparent - 10;
    return material;
}

}  // namespace

engine::Canvas* BuildBattleHudCanvas(Transform* parent)
{
    GameObject* object = GameObject::CreateUI("BattleHudCanvas", parent);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1080.0f, 1920.0f};
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    return canvas;
}

CommonBattleUI* BuildCommonBattleUI(Transform* canvas)
{
    GameObject* root = MakeStretched("CommonBattleUI", canvas);
    // Panels and the pause button stay clear of a notch; the board fills the screen.
    root->AddComponent<engine::SafeAreaFrame>();
    // Switching the root on at the end lets Awake record where each part rests. If the component
    // woke before its fields were set, pauseBtnStartPos would stay zero and Activate would slide
    // the button to (0, 0) instead of (0, -40).
    root->SetActive(false);
    Transform* inside = root->transform();

    PlayerScoreControl* player = BuildScorePanel(inside, {"PlayerScore", "YOU", kPlayerColor, {0.0f, 1.0f}});
    PlayerScoreControl* npc = BuildScorePanel(inside, {"NpcScore", "CPU", kNpcColor, {1.0f, 1.0f}});
    GameObject* pause = BuildPauseButton(inside);
    engine::Text* roundNumber = nullptr;
    GameObject* counter = BuildRoundCounter(inside, roundNumber);

    // The banner comes last so that it draws over the panels.
    GameObject* bar = MakeElement("RoundBg", inside, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080.0f, 240.0f}, {0.0f, 220.0f});
    engine::Image* barImage = AddImage(bar, kBannerColor);
    GameObject* group = MakeElement("RoundTxtCanvas", inside, {0.5f, 0.5f}, {0.5f, 0.5f}, {800.0f, 220.0f}, {0.0f, 220.0f});
    auto* groupAlpha = group->AddComponent<engine::CanvasGroup>();
    groupAlpha->blocksRaycasts = false;
    GameObject* label = MakeElement("RoundLabel", group->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 200.0f}, {-120.0f, 0.0f});
    AddText(label, "ROUND", 72, kTextColor, TextAnchor::MiddleRight);
    GameObject* number = MakeElement("RoundAnimTxt", group->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {260.0f, 200.0f}, {150.0f, 0.0f});
    engine::Text* bannerNumber = AddText(number, "1", 140, kPlayerColor, TextAnchor::MiddleLeft);
    // Out of sight until the first banner; sizes and places stay those the HUD captures.
    bar->SetActive(false);
    group->SetActive(false);

    auto* hud = root->AddComponent<CommonBattleUI>();
    hud->playerScoreControl = player;
    hud->npcScoreControl = npc;
    hud->pauseBtnTrans = RectOf(pause);
    hud->roundNumGo = counter;
    hud->roundBg = barImage;
    hud->roundTxtCanvas = groupAlpha;
    hud->roundAnimTxt = bannerNumber;
    hud->roundTxt = roundNumber;
    root->SetActive(true);
    return hud;
}

CricketBattleUI* BuildCricketBattleUI(Transform* canvas)
{
    GameObject* root = MakeStretched("CricketBattleUI", canvas);
    root->AddComponent<engine::SafeAreaFrame>();
    root->SetActive(false);
    Transform* inside = root->transform();

    constexpr float kWidth = 1040.0f;
    constexpr float kHeight = 340.0f;
    // The label and the columns must add up to the panel's width: 200 + 7 * 120 = 1040. Column 0
    // is then centred at 260 and column 6 at 980.
    constexpr float kLabelWidth = 200.0f;
    constexpr float kColumnWidth = 120.0f;
    constexpr float kHeaderY = 300.0f;
    constexpr float kPlayerRowY = 195.0f;
    constexpr float kNpcRowY = 75.0f;
    GameObject* panel = MakeElement("CricketScorePanel", inside, {0.5f, 0.0f}, {0.5f, 0.0f}, {kWidth, kHeight}, {0.0f, 30.0f});
    AddImage(panel, kPanelColor);
    Transform* table = panel->transform();
    auto columnX = [&](int column) { return kLabelWidth + kColumnWidth * (static_cast<float>(column) + 0.5f); };

    static constexpr std::array<const char*, 7> kHeaders = {"20", "19", "18", "17", "16", "15", "BULL"};
    for (int column = 0; column < 7; ++column) {
        GameObject* header = MakeElement("Header", table, {0.0f, 0.0f}, {0.5f, 0.5f}, {kColumnWidth, 60.0f},
                                         {columnX(column), kHeaderY});
        AddText(header, kHeaders[column], column == 6 ? 34 : 44, kTextColor);
    }

    struct Side {
        const char* parentName;
        const char* rowPrefix;
        const char* label;
        const char* pointsName;
        Color color;
        float rowY;
    };
    // The row prefixes are the ones CricketBattleUI::Initialize searches for, so both places must
    // change together.
    const std::array<Side, 2> sides = {{{"PlayerLocks", "Player_", "YOU", "PlayerScoreTxt", kPlayerColor, kPlayerRowY},
                                        {"NpcLocks", "Npc_", "CPU", "NpcScoreTxt", kNpcColor, kNpcRowY}}};
    std::array<Transform*, 2> lockParents{};
    std::array<engine::Text*, 2> points{};
    for (size_t s = 0; s < sides.size(); ++s) {
        const Side& side = sides[s];
        GameObject* name = MakeElement("Name", table, {0.0f, 0.0f}, {0.5f, 0.5f}, {190.0f, 44.0f},
                                       {kLabelWidth * 0.5f, side.rowY + 26.0f});
        AddText(name, side.label, 32, side.color);
        GameObject* score = MakeElement(side.pointsName, table, {0.0f, 0.0f}, {0.5f, 0.5f}, {190.0f, 60.0f},
                                        {kLabelWidth * 0.5f, side.rowY - 22.0f});
        points[s] = AddText(score, "0", 52, kTextColor);

        // This holder covers the table, so the rows inside it use the same coordinates as the
        // headers and stand under them.
        GameObject* locks = MakeStretched(side.parentName, table);
        lockParents[s] = locks->transform();
        for (int row = 0; row < 7; ++row) {
            // The returned control is dropped, since CricketBattleUI looks the rows up by name on
            // its first Activate. Row 0, named 14, stands for the bull and goes to column 6; row
            // 6, named 20, goes to column 0.
            BuildLockRow(locks->transform(), side.rowPrefix + std::to_string(14 + row),
                         {columnX(ColumnOfRow(row)), side.rowY});
        }
    }
    GameObject* pause = BuildPauseButton(inside);

    auto* hud = root->AddComponent<CricketBattleUI>();
    hud->scorePanel = RectOf(panel);
    hud->pauseBtnTrans = RectOf(pause);
    hud->playerLockParent = lockParents[0];
    hud->npcLockParent = lockParents[1];
    hud->playerScoreTxt = points[0];
    hud->npcScoreTxt = points[1];
    root->SetActive(true);
    return hud;
}

// The six shapes get different meshes but one common material, whose colour is read once from the
// control's fadeColor.
HighlightControl* BuildHighlightControl(Transform* board, const Battle::BoardRadii& radii)
{
    GameObject* object = GameObject::Create("HighlightControl", board);
    object->transform()->set_localPosition({0.0f, 0.0f, kHighlightLift});
    // Without a board the objects go on layer 0. With one, the control and the shapes are each
    // given its layer explicitly.
    const int layer = board ? board->gameObject()->layer() : 0;
    object->set_layer(layer);
    auto* control = object->AddComponent<HighlightControl>();
    const engine::MaterialPtr material = HighlightMaterial(control->fadeColor);

    struct Template {
        const char* name;
        HighlightShape shape;
        engine::Ref<engine::Behaviour>* field;
    };
    // Pairs each shape with the control's field for it, so a new shape needs a field, a
    // HighlightShape value and an entry here.
    const std::array<Template, 6> templates = {{
        {"SingleZoneTemplate", HighlightShape::SingleZone, &control->singleZoneImg},
        {"DoubleZoneTemplate", HighlightShape::DoubleZone, &control->doubleZoneImg},
        {"TrippleZoneTemplate", HighlightShape::TrippleZone, &control->trippleZoneImg},
        {"SingleBullseyeTemplate", HighlightShape::SingleBullseye, &control->singleBullseyeImg},
        {"BullseyeTemplate", HighlightShape::Bullseye, &control->bullseyeImg},
        {"AllZoneTemplate", HighlightShape::AllZone, &control->allZoneImg},
    }};
    for (const Template& entry : templates) {
        GameObject* shape = GameObject::Create(entry.name, object->transform());
        shape->set_layer(layer);
        *entry.field = shape->AddComponent<engine::MeshRenderer>(BuildHighlightMesh(entry.shape, radii), material);
        shape->SetActive(false);
    }
    return control;
}

// Null when the HUD has no pauseBtnTrans or that object carries no Button; BuildPauseButton puts
// the Button on the very object the field points to.
engine::Button* PauseButtonOf(const CommonBattleUI& hud)
{
    return hud.pauseBtnTrans ? hud.pauseBtnTrans->gameObject()->GetComponent<engine::Button>() : nullptr;
}

// The Cricket HUD has a button of its own, so a click bound on the other HUD's button does not
// reach it.
engine::Button* PauseButtonOf(const CricketBattleUI& hud)
{
    return hud.pauseBtnTrans ? hud.pauseBtnTrans->gameObject()->GetComponent<engine::Button>() : nullptr;
}

}  // namespace Ovrant::Darts::GameLogic::UI
