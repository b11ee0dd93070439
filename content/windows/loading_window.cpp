// The loading window: an opaque backdrop, the game's logo, a row of darts
// marching across under it and the word LOADING.

#include "content/windows/menu_window_parts.h"
#include "content/windows/menu_windows.h"
#include "darts/ui/screens/loading_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace Ovrant::Darts::Content::Windows {
namespace {

using engine::GameObject;
using engine::Vec2;
using GameLogic::UI::LoadingUIScene;

// Sizes the colour table as well as the loop that builds the darts, so a change here needs a
// matching list of colours.
constexpr int kMarchingDarts = 5;
// From centre to centre. A barrel is 110 long, so 20 lies between two barrels.
constexpr float kMarchPitch = 130.0f;
constexpr float kMarchY = -260.0f;

const engine::Color kBackdropTop{0.04f, 0.06f, 0.12f, 1.0f};
const engine::Color kFlightColors[kMarchingDarts] = {
    {0.95f, 0.25f, 0.22f, 1.0f}, {1.0f, 0.79f, 0.22f, 1.0f}, {0.2f, 0.68f, 0.33f, 1.0f},
    {0.2f, 0.48f, 0.86f, 1.0f},  {0.95f, 0.95f, 0.95f, 1.0f}};

// Builds the logo plate with its texts as children, so they move with it. Lengths and offsets are
// multiplied by scale, and the font sizes are then cut to whole numbers: at 0.6 the title is 108
// and the tagline 44 * 0.6 = 26.4, so 26.
engine::Image* MakeLogo(const std::string& name, engine::Transform* parent, Vec2 position, float scale)
{
    GameObject* logo = Element(name, parent, {0.5f, 0.5f}, {820.0f * scale, 420.0f * scale}, position);
    engine::Image* plate = AddPlate(logo, Palette::kPanel);
    AddOutline(Stretched("Edge", logo->transform()), Palette::kPanelEdge);
    GameObject* title = Element("Title", logo->transform(), {0.5f, 0.5f}, {800.0f * scale, 200.0f * scale},
                                {0.0f, 50.0f * scale});
    engine::Text* text = AddText(title, "DARTS", static_cast<int>(180 * scale), Palette::kGold);
    text->fontStyle = engine::FontStyle::Bold;
    GameObject* tagline = Element("Tagline", logo->transform(), {0.5f, 0.5f}, {760.0f * scale, 80.0f * scale},
                                  {0.0f, -110.0f * scale});
    AddText(tagline, "AIM  -  SWIPE  -  SCORE", static_cast<int>(44 * scale), Palette::kSoftText);
    return plate;
}

// A marching dart seen from the side: a barrel with a coloured flight.
engine::Image* MakeMarcher(engine::Transform* parent, int index, Vec2 position)
{
    GameObject* dart = Element("LoadingDart" + std::to_string(index), parent, {0.5f, 0.5f}, {110.0f, 30.0f}, position);
    engine::Image* barrel = AddPlate(dart, engine::Color(0.78f, 0.8f, 0.86f, 1.0f));
    // Centred 10 inside the tail end and 40 wide, so it sticks out 10 behind the barrel; at 56
    // high it stands 13 above and below it.
    GameObject* flight = Element("Flight", dart->transform(), {0.0f, 0.5f}, {40.0f, 56.0f}, {10.0f, 0.0f});
    // The remainder keeps the lookup inside the table, should an index go past the last colour.
    AddPlate(flight, kFlightColors[index % kMarchingDarts]);
    // The tip is on the right because the darts travel from startPosX at -700 to endPosX at 700.
    GameObject* tip = Element("Tip", dart->transform(), {1.0f, 0.5f}, {26.0f, 10.0f}, {8.0f, 0.0f});
    AddFill(tip, engine::Color(0.9f, 0.9f, 0.95f, 1.0f));
    return barrel;
}

// Builds both logo layouts and the row of darts and hands them to the window with the timings of
// the march, before FinishWindowScene activates it.
void BuildLoadingWindow(engine::Scene&)
{
    GameObject* window = BeginWindowScene("LoadingUIScene");
    AddFill(window, kBackdropTop);

    GameObject* content = Stretched("Content", window->transform());
    engine::Transform* inside = SafeContent(content);
    auto* loading = window->AddComponent<LoadingUIScene>();
    loading->windowMode = LoadingUIScene::EWindowMode::FullCover;
    loading->canvasTrans = RectOf(content);
    loading->offsetPos = 1080.0f;
    loading->windowEnterDuration = 0.3f;

    loading->logo = MakeLogo("Logo", inside, {0.0f, 230.0f}, 1.0f);
    // With a native advertisement the logo shrinks to the top and the ad takes the middle.
    loading->logoNative = MakeLogo("LogoNative", inside, {0.0f, 690.0f}, 0.6f);
    // A child of the small logo, so it moves and hides with it. Its size is not scaled. The centre
    // is at 690 - 560 = 130, so it covers 418 down to -158, between the logo's lower edge at 564
    // and the darts at -260.
    GameObject* native = Element("NativeImg", loading->logoNative->transform(), {0.5f, 0.5f}, {933.0f, 576.0f},
                                 {0.0f, -560.0f});
    loading->nativeImg = AddFill(native, engine::Color(1.0f, 1.0f, 1.0f, 0.06f));

    for (int i = 0; i < kMarchingDarts; ++i) {
        // Centres the row on x = 0: for five darts, i = 0 gives (0 - 2) * 130 = -260 and i = 4
        // gives 260.
        const float x = (static_cast<float>(i) - (kMarchingDarts - 1) * 0.5f) * kMarchPitch;
        loading->loadingImgs.push_back(MakeMarcher(inside, i, {x, kMarchY}));
    }
    // Both ends lie well outside the row's own span of -260 to 260, at equal distances from the
    // middle.
    loading->startPosX = -700.0f;
    loading->endPosX = 700.0f;
    loading->enterDelay = 0.12f;
    loading->enterDuration = 0.45f;
    loading->enterEaseType = engine::Ease::OutCubic;
    loading->leaveEaseType = engine::Ease::InCubic;

    GameObject* word = Element("LoadingText", inside, {0.5f, 0.5f}, {600.0f, 80.0f}, {0.0f, kMarchY - 110.0f});
    AddText(word, "LOADING", 46, Palette::kSoftText);
    FinishWindowScene(window);
}

}  // namespace

// Registers the builder, so the scene's path leads to BuildLoadingWindow.
void RegisterLoadingWindowScene()
{
    engine::SceneRegistry::Register(WindowScenePath(Common::UI::UIManager::EUISceneEnum::LoadingUIScene),
                                    BuildLoadingWindow);
}

}  // namespace Ovrant::Darts::Content::Windows
